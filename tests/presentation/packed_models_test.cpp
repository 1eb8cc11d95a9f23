// The render list on a level with models from a pack: the stag's clips, a hit's flinch, a body's
// death, the held rifle of the store, levels of detail, and the models the pack lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/catalog.h"
#include "platform/engine/script.h"
#include "platform/kit/effect_events.h"
#include "presentation/presenter.h"
#include "presentation/test_pack.h"
#include "state/prefs_keys.h"
#include "wildlife/damage_manager.h"

namespace wildpath {
namespace {

using presentation::Layer;
using presentation::RenderList;

// Plays level 1 with models from the test pack and checks what the presenter puts in its render
// list. The fixture stores the level number before it loads the scene, clicks Start and steps 60
// frames, so each test begins in a running hunt. The tests then change the engine, build a picture
// and search its batches by model. Engine and presenter live through the whole test, so clip times
// and reported problems carry over from one picture to the next.
class PackedPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    content::registerGame(engine);
    presenter.setModels(pack);
    engine.prefs().setInt(keys::LevelNumber, 1);
    ASSERT_TRUE(engine.loadSceneNow("GamePlayAnimals"));
    engine.runStarts();
    engine.findPath("Canvas/HUD/Objective/Start")->getComponent<engine::Button>()->click();
    for (int i = 0; i < 60; ++i) engine.step(dt);
  }
  // The time since the last picture moves the clips on by itself: a test can pass seconds here
  // without stepping the engine.
  const RenderList& picture(float since = 1.0f / 60.0f) { return presenter.build(engine, 1280, 720, since); }
  // The pointer reaches into the list's own meshes, so it is good only as long as that list is; an
  // id not listed gives null.
  const presentation::MeshEntry* mesh(const RenderList& list, uint32_t id) {
    for (const auto& m : list.meshes)
      if (m.id == id) return &m;
    return nullptr;
  }
  std::vector<presentation::Instance> drawn(const RenderList& list, const std::string& model) {
    std::vector<presentation::Instance> out;
    for (const auto& b : list.batches)
      if (const auto* m = mesh(list, b.mesh); m && m->model == model)
        out.insert(out.end(), b.instances.begin(), b.instances.end());
    return out;
  }
  // Besides finding a stag this turns the camera to it, since animals out of sight may be left out
  // of the list. Null means no object with the tag was found.
  DamageManager* stagInView() {
    for (DamageManager* d : engine.findObjectsOfType<DamageManager>())
      if (d->object().tag() == "Stag") {
        engine.findObjectOfType<engine::Camera>()->object().transform().lookAt(d->transform().position());
        return d;
      }
    return nullptr;
  }
  int clip(const char* name) const { return pack->find("stag")->clip(name); }

  const float dt = 1.0f / 60.0f;
  std::shared_ptr<const presentation::ModelPack> pack = wptest::testPack();
  engine::Engine engine;
  presentation::Presenter presenter;
};

TEST_F(PackedPicture, StagsPlayTheirClipsFromThePackWithinTheirFrames) {
  ASSERT_NE(stagInView(), nullptr);
  const RenderList& list = picture();
  auto stags = drawn(list, "stag");
  ASSERT_FALSE(stags.empty());
  const presentation::PackedModel& stag = *pack->find("stag");
  for (const auto& b : list.batches)
    if (mesh(list, b.mesh)->model == "stag") {
      EXPECT_EQ(mesh(list, b.mesh)->packed, &stag);
    }
  for (const auto& s : stags) {
    ASSERT_GE(s.pose.track, 0);
    const auto& c = stag.clips[static_cast<size_t>(s.pose.track)];
    EXPECT_NE(c.name, "Death");
    EXPECT_GE(s.pose.frame, 0.0f);
    // Frames count from 0, so a clip of 20 frames ends at 19.
    EXPECT_LE(s.pose.frame, static_cast<float>(c.frames - 1));
  }
}

TEST_F(PackedPicture, AStruckStagFlinchesAndABodyPlaysItsDeathToTheEndAndLiesStill) {
  DamageManager* stag = stagInView();
  ASSERT_NE(stag, nullptr);
  engine::Vec3 at = stag->transform().position() + engine::Vec3(0.0f, 0.8f, 0.0f);
  picture();
  engine.service<kit::EffectEvents>().emit(kit::EffectKind::Blood, at, engine::Vec3(0, 0, 1));
  bool flinched = false;
  // Instances carry no link to their object, so the struck stag is known by its place: column 3 of
  // the matrix is the translation, matched within half a unit.
  for (const auto& s : drawn(picture(), "stag"))
    if (glm::distance(glm::vec3(s.world[3]), glm::vec3(stag->transform().position())) < 0.5f)
      flinched = s.pose.track == clip("Hit") && s.pose.fadeTrack >= 0;
  EXPECT_TRUE(flinched) << "the struck stag plays Hit over its clip";

  stag->Dead(0);
  engine.step(dt);
  // Called again just to turn the camera; the result is not used.
  stagInView();
  auto first = drawn(picture(), "dead_stag");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].pose.track, clip("Death"));
  EXPECT_LT(first[0].pose.frame, 2.0f);
  // The clip lays it down; the body's matrix stays upright (no toppled box).
  EXPECT_GT(glm::normalize(glm::vec3(first[0].world[1])).y, 0.95f);
  const float last = static_cast<float>(pack->find("stag")->clips[static_cast<size_t>(clip("Death"))].frames - 1);
  // The times add up on one presenter: 0.5 s at 20 frames a second is frame 10, and 3 s more would
  // be frame 70, where the clip must instead hold its last frame.
  for (float t : {0.5f, 3.0f}) {
    auto later = drawn(picture(t), "dead_stag");
    ASSERT_EQ(later.size(), 1u);
    EXPECT_NEAR(later[0].pose.frame, t > 1.0f ? last : 10.0f, 1e-3f) << "at 20 frames a second";
  }
}

TEST_F(PackedPicture, TheHeldRifleIsTheStoresOwnAndGrassFarOffIsCoarser) {
  const RenderList& list = picture();
  bool rifle = false;
  // A set, so more than one entry means that grass was drawn at different levels in the same
  // picture.
  std::set<int> grassLevels;
  for (const auto& b : list.batches) {
    const auto* m = mesh(list, b.mesh);
    if (b.layer == Layer::View) rifle = rifle || (m->model == "rifle_1" && m->packed);
    if (m->model == "grass") grassLevels.insert(b.level);
  }
  EXPECT_TRUE(rifle);
  EXPECT_GT(grassLevels.size(), 1u) << "near tufts fine, far ones coarse";
}

TEST_F(PackedPicture, AModelThePackLacksIsNamedOnce) {
  picture();
  std::vector<std::string> problems = presenter.takeProblems();
  ASSERT_FALSE(problems.empty()) << "level 1 shows models this pack lacks (trees, bushes)";
  bool bush = false;
  for (const std::string& p : problems) {
    // A search from the end limited to position 0 finds the text only at the start, so this checks
    // the prefix.
    EXPECT_EQ(p.rfind("test.pack has no model \"", 0), 0u) << p;
    bush = bush || p.find("\"bush\"") != std::string::npos;
  }
  EXPECT_TRUE(bush);
  picture();
  EXPECT_TRUE(presenter.takeProblems().empty()) << "each is named once";
}

}  // namespace
}  // namespace wildpath
