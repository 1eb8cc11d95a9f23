// What the render list holds on the game's own levels: the models and their poses, a kill's body,
// the scope's camera, the hunter's rifle, the effects of shots and the level's light.
#include <gtest/gtest.h>

#include <string>

#include "content/catalog.h"
#include "platform/engine/script.h"
#include "platform/kit/effect_events.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/rifle.h"
#include "presentation/lighting.h"
#include "presentation/presenter.h"
#include "presentation/test_pack.h"
#include "state/prefs_keys.h"
#include "wildlife/damage_manager.h"

namespace wildpath {
namespace {

using presentation::Layer;
using presentation::RenderList;

// Plays real levels and checks the render list made from them: layers, poses, particles, banners,
// camera and light. A test calls play, acts on the engine through the gun holder, a damage
// manager, the effect events or the render settings, and then asks for a picture. SetUp leaves the
// choice of level to play, which may be called again to change levels on the same engine and
// presenter. Many checks compare a picture from before an action with one from after it, so values
// needed later are copied out first.
class LevelPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    content::registerGame(engine);
    presenter.setModels(wptest::testPack());
  }
  // The level number must be in the prefs before the scene loads. Start is then clicked as a
  // player would, and a second of play follows before the test looks at anything.
  void play(int level) {
    engine.prefs().setInt(keys::LevelNumber, level);
    ASSERT_TRUE(engine.loadSceneNow("GamePlayAnimals"));
    engine.runStarts();
    engine.findPath("Canvas/HUD/Objective/Start")->getComponent<engine::Button>()->click();
    run(1.0f);
  }
  void run(float seconds) {
    // The small margin absorbs the rounding of the summed steps: 0.2 s runs 12 steps, not a 13th
    // when the sum ends just under 0.2.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.step(dt);
  }
  const RenderList& picture(float since = 1.0f / 60.0f) { return presenter.build(engine, 1280, 720, since); }
  /// The instances of a model in one layer.
  std::vector<presentation::Instance> drawn(const RenderList& list, const std::string& model,
                                            Layer layer = Layer::World) {
    // Several meshes can share a model's name, so the batches of all of them are gathered. The
    // instances are copies and outlive the next picture.
    std::vector<presentation::Instance> out;
    for (const auto& m : list.meshes)
      if (m.model == model)
        for (const auto& b : list.batches)
          if (b.mesh == m.id && b.layer == layer) out.insert(out.end(), b.instances.begin(), b.instances.end());
    return out;
  }
  bool hasLayer(const RenderList& list, Layer layer) {
    for (const auto& b : list.batches)
      if (b.layer == layer && !b.instances.empty()) return true;
    return false;
  }
  kit::GunHolder& holder() { return *engine.findObjectOfType<kit::GunHolder>(); }

  const float dt = 1.0f / 60.0f;
  engine::Engine engine;
  presentation::Presenter presenter;
};

TEST_F(LevelPicture, TheHuntersViewHoldsTheGroundTheAnimalsInTheirClipsAndTheRifle) {
  play(1);
  const RenderList& list = picture();
  ASSERT_TRUE(list.hasCamera);
  EXPECT_EQ(drawn(list, "terrain").size(), 1u);
  EXPECT_EQ(drawn(list, "horizon").size(), 1u) << "the hills and ridges beyond the level";
  EXPECT_FALSE(drawn(list, "pickup").empty());
  EXPECT_TRUE(hasLayer(list, Layer::View)) << "the rifle in hand";
  EXPECT_FALSE(list.scope.has_value());
  // Every stag in sight plays a clip; none sits behind the camera (culled).
  auto stags = drawn(list, "stag");
  ASSERT_FALSE(stags.empty());
  for (const auto& s : stags) {
    EXPECT_GE(s.pose.track, 0);
    glm::vec3 to = glm::vec3(s.world[3]) - list.camera.position;
    // The dot product is the distance ahead of the eye along its view, negative behind it. An
    // animal's origin may lie up to 5 units behind: -3 passes, -8 fails.
    EXPECT_GT(glm::dot(to, list.camera.forward), -5.0f);
  }
  // Each mesh a batch uses is listed once for the renderer.
  for (const auto& b : list.batches) {
    int listed = 0;
    // The comparison adds 1 for a match and 0 otherwise, so both a missing mesh and one listed
    // twice fail.
    for (const auto& m : list.meshes) listed += m.id == b.mesh;
    EXPECT_EQ(listed, 1) << b.mesh;
  }
}

TEST_F(LevelPicture, AKilledStagsBodyIsDrawnPlayingItsDeathWithDustWhereItFell) {
  play(1);
  DamageManager* stag = nullptr;
  for (DamageManager* d : engine.findObjectsOfType<DamageManager>())
    if (d->object().tag() == "Stag" && !stag) stag = d;
  ASSERT_NE(stag, nullptr);
  // Face the stag so that its body is in sight.
  engine::Transform& eye = holder().camera->object().transform();
  engine::Vec3 at = stag->transform().position();
  eye.lookAt(at);
  // Only the count is kept, because the next build may refill the same list.
  size_t before = picture().particles.size();
  stag->Dead(0);
  engine.step(dt);
  // Aimed again at the remembered place, so that the body is in sight even if the step turned the
  // camera.
  eye.lookAt(at);

  const RenderList& first = picture();
  auto bodies = drawn(first, "dead_stag");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_GT(first.particles.size(), before) << "dust where the body fell";
  EXPECT_EQ(bodies[0].pose.track, wptest::testPack()->find("stag")->clip("Death"));
}

TEST_F(LevelPicture, ThroughTheScopeTheListCarriesTheScopesCameraAndNoRifle) {
  play(1);
  ASSERT_TRUE(hasLayer(picture(), Layer::View));
  holder().ZoomToggle();
  run(0.2f);
  const RenderList& list = picture();
  ASSERT_TRUE(list.scope.has_value());
  const kit::Rifle& rifle = *holder().current();
  // Both the scope and the main camera must follow the rifle's current field of view; a change to
  // one alone would break the match.
  EXPECT_FLOAT_EQ(list.scope->fieldOfView, rifle.currentFOV());
  EXPECT_FLOAT_EQ(list.camera.fieldOfView, rifle.currentFOV());
  EXPECT_FALSE(hasLayer(list, Layer::View));
  holder().ZoomToggle();
  run(0.2f);
  EXPECT_FALSE(picture().scope.has_value());
}

// Whether a world x, z lies on one of a mesh's triangles (seen from above).
bool onMesh(const presentation::MeshData& mesh, glm::vec2 p) {
  // Twice the signed area of the triangle a, b, c: the sign tells on which side of the line from a
  // to b the point c lies, and 0 means on it.
  auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  // The vertices are read as plain triples with no index list, and an incomplete triple at the end
  // is skipped.
  for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    glm::vec2 a(mesh.vertices[i].position.x, mesh.vertices[i].position.z);
    glm::vec2 b(mesh.vertices[i + 1].position.x, mesh.vertices[i + 1].position.z);
    glm::vec2 c(mesh.vertices[i + 2].position.x, mesh.vertices[i + 2].position.z);
    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    // Equal signs mean inside; both signs are accepted so that winding doesn't matter, and 0 lets
    // edges count. For (0,0), (4,0), (0,4) and the point (1,1) the sides are 4, 8 and 4, so it is
    // inside.
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

TEST_F(LevelPicture, ALevelsRiverIsDrawnAsWaterUnderItsHipposAndNoGrassGrowsInIt) {
  play(4);
  const RenderList& list = picture();
  const presentation::MeshData* river = nullptr;
  for (const auto& m : list.meshes)
    if (m.model == "river") river = m.data;
  ASSERT_NE(river, nullptr);
  ASSERT_EQ(drawn(list, "river", Layer::Water).size(), 1u);
  EXPECT_TRUE(drawn(list, "river").empty()) << "water is blended over the world, not drawn in it";
  auto hippos = engine.findAllWithTag("Hippo");
  ASSERT_FALSE(hippos.empty());
  for (engine::SceneObject* h : hippos) {
    // Height is dropped: x and z are what place a hippo on the river seen from above.
    glm::vec3 at = h->transform().position();
    EXPECT_TRUE(onMesh(*river, glm::vec2(at.x, at.z))) << h->name();
  }
  auto grass = drawn(list, "grass");
  ASSERT_FALSE(grass.empty());
  for (const auto& g : grass) EXPECT_FALSE(onMesh(*river, glm::vec2(g.world[3].x, g.world[3].z)));
  // A level without rivers draws none.
  play(1);
  for (const auto& m : picture().meshes) EXPECT_NE(m.model, "river");
}

TEST_F(LevelPicture, AShotFlashesAtTheMuzzleKicksTheRifleAndItsBulletLeavesATracer) {
  play(1);
  const RenderList& still = picture();
  EXPECT_GT(still.view.sinceShot, 1.0f);
  // The matrix is copied before the shot, since the picture built after it may overwrite the list
  // that still refers to.
  glm::mat4 rest = drawn(still, "rifle_1", Layer::View).at(0).world;
  holder().Fire();
  engine.step(dt);
  const RenderList& list = picture();
  EXPECT_LT(list.view.sinceShot, 0.05f);
  EXPECT_NE(drawn(list, "rifle_1", Layer::View).at(0).world, rest) << "the recoil";
  // The flash sits a rifle's length ahead of the eye; the tracer is further out.
  bool flash = false, tracer = false;
  // Particles carry no kind here, so distance from the eye tells them apart: under 2 units counts
  // as the flash, beyond it as the tracer.
  for (const auto& p : list.particles) {
    float d = glm::length(p.position - list.camera.position);
    flash = flash || d < 2.0f;
    tracer = tracer || d > 2.0f;
  }
  EXPECT_TRUE(flash);
  EXPECT_TRUE(tracer);
}

TEST_F(LevelPicture, StrikesShowBloodOnAnAnimalAndDustOnTheGround) {
  play(1);
  picture();
  struct Case {
    kit::EffectKind kind;
    bool red;
  } cases[] = {{kit::EffectKind::Blood, true}, {kit::EffectKind::Impact, false}};
  for (const Case& c : cases) {
    // A full second passes first so that the blood of the first case has gone: both strikes land
    // at the same spot ahead of the camera, and leftover red would fail the dust case.
    glm::vec3 at = picture(1.0f).camera.position + glm::vec3(0.0f, 0.0f, 30.0f);
    engine.service<kit::EffectEvents>().emit(c.kind, at, {0.0f, 1.0f, 0.0f});
    // No time passes in this picture, so the particles are still close to where the strike put
    // them.
    const RenderList& list = picture(0.0f);
    ASSERT_FALSE(list.particles.empty());
    for (const auto& p : list.particles) {
      if (glm::length(p.position - at) > 1.0f) continue;
      // Red means more than twice as much red as green: (0.5, 0.1) counts, a brown of (0.5, 0.4)
      // does not.
      EXPECT_EQ(p.color.x > 2.0f * p.color.y, c.red) << static_cast<int>(c.kind);
    }
  }
}

TEST_F(LevelPicture, TheLevelsBannerSitsAtTheTopMiddleScaledWithTheUi) {
  play(1);
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
    const RenderList& list = presenter.build(engine, w, h, dt);
    ASSERT_EQ(list.overlays.banners.size(), 1u) << w;
    const presentation::PixelRect& r = list.overlays.banners[0].rect;
    EXPECT_TRUE(list.overlays.banners[0].native);
    EXPECT_NEAR(r.x + r.width / 2, w / 2.0f, 1.0f);
    EXPECT_LT(r.y, h * 0.1f);
    EXPECT_FALSE(list.overlays.fullScreen || list.overlays.loading);
  }
  // The same banner is the same share of either screen.
  float small = presenter.build(engine, 1280, 720, dt).overlays.banners[0].rect.height / 720.0f;
  // Heights are compared as shares of the screen: 80 pixels of 720 and 120 of 1080 are both about
  // 0.111.
  EXPECT_NEAR(presenter.build(engine, 1920, 1080, dt).overlays.banners[0].rect.height / 1080.0f, small, 0.01f);
}

TEST_F(LevelPicture, EachLevelHasItsOwnHourAndTheScriptsAmbientAndSkyActOnIt) {
  play(3);  // dawn, ambient 2.25 from the environment
  const RenderList& dawn = picture();
  engine::Daylight d;
  d.sunElevation = 14.0f, d.sunBearing = 80.0f;
  // In a unit direction y is the sine of the elevation: 14 degrees gives about 0.24, under the 0.3
  // here, while the 0.8 asked of noon needs about 53 degrees.
  EXPECT_LT(dawn.lighting.sunDirection.y, 0.3f);
  EXPECT_NEAR(glm::length(dawn.lighting.sunDirection - presentation::sunDirection(d)), 0.0f, 1e-4f);

  play(1);  // noon, ambient 0.9
  EXPECT_GT(picture().lighting.sunDirection.y, 0.8f);
  engine::RenderSettings& rs = engine.renderSettings();
  // Copied as a value before the settings change. No engine step follows, so the next picture
  // itself must read the new ambient and sky.
  glm::vec3 dim = picture().lighting.skyAmbient;
  rs.ambientIntensity = 3.0f;
  EXPECT_GT(picture().lighting.skyAmbient.y, dim.y * 1.3f);
  rs.skyMaterial.zenith = {0.5f, 0.1f, 0.1f};
  const RenderList& red = picture();
  EXPECT_GT(red.lighting.zenith.x, red.lighting.zenith.z * 3.0f);
  EXPECT_FALSE(red.lighting.snow);

  // A low sun deepens the sky above, warms the air at the horizon (the fog with it) and turns the
  // shade blue.
  engine::RenderSettings evening;
  evening.daylight.sunElevation = 12.0f;
  evening.daylight.sunColor = {1.0f, 0.58f, 0.32f};
  // Both skies come straight from lightingFor with the same camera, and the settings differ in the
  // sun's elevation and colour alone, so any difference in light is the sun's doing.
  const presentation::Lighting noonSky = presentation::lightingFor(engine::RenderSettings{}, picture().camera);
  const presentation::Lighting duskSky = presentation::lightingFor(evening, picture().camera);
  EXPECT_LT(duskSky.zenith.z, noonSky.zenith.z);
  // Red over blue measures warmth apart from brightness: a sky merely twice as bright keeps the
  // same ratio.
  EXPECT_GT(duskSky.horizon.x / duskSky.horizon.z, noonSky.horizon.x / noonSky.horizon.z * 1.2f);
  EXPECT_GT(duskSky.fogColor.x / duskSky.fogColor.z, noonSky.fogColor.x / noonSky.fogColor.z * 1.2f)
      << "the far land meets the warm sky";
  EXPECT_GT(duskSky.skyAmbient.z / duskSky.skyAmbient.x, noonSky.skyAmbient.z / noonSky.skyAmbient.x * 1.1f)
      << "blue in the shade";
}

TEST_F(LevelPicture, ConifersStandDarkOnSnowAndInTheirOwnGreenInTheWoods) {
  // Takes the tint of the first pine drawn, whichever variant it is, as the name need only begin
  // with "pine". A tint of -1 stands for no pine in sight, which the callers rule out before
  // comparing.
  auto pineTint = [&] {
    const RenderList& list = picture();
    for (const auto& m : list.meshes)
      if (auto pines = drawn(list, m.model); m.model.rfind("pine", 0) == 0 && !pines.empty()) return pines.front().tint;
    return glm::vec4(-1.0f);
  };
  play(7);
  const glm::vec4 woods = pineTint();
  ASSERT_GE(woods.g, 0.0f) << "pines in sight in the woods";
  // This scene is loaded by name rather than through play, so no level number is set and no Start
  // is clicked.
  ASSERT_TRUE(engine.loadSceneNow("WinterScene"));
  engine.runStarts();
  run(0.5f);
  const RenderList& winter = picture();
  ASSERT_TRUE(winter.lighting.snow);
  const glm::vec4 snow = pineTint();
  ASSERT_GE(snow.g, 0.0f) << "pines in sight on the snow";
  // Compared with the woods rather than a fixed colour: a green of 0.5 there asks for less than
  // 0.35 on snow.
  EXPECT_LT(snow.g, woods.g * 0.7f);
}

}  // namespace
}  // namespace wildpath
