// The migration hunt's herd on its own level: the stream keeps out of the river, crosses, parts
// round the pickup, scatters from a shot, and is drawn as instances with no scene object an animal.
#include <gtest/gtest.h>

#include "content/catalog.h"
#include "content/level_content.h"
#include "content/level_data.h"
#include "platform/engine/river.h"
#include "platform/engine/script.h"
#include "platform/kit/crowd_herd.h"
#include "presentation/presenter.h"

namespace wildpath {
namespace {

constexpr float kDt = 1.0f / 60.0f;

size_t objectsIn(const engine::Engine& engine) {
  size_t n = 0;
  auto count = [&](auto& self, const engine::SceneObject* o) -> void {
    ++n;
    for (const engine::SceneObject* c : o->children()) self(self, c);
  };
  for (const engine::SceneObject* r : engine.roots()) count(count, r);
  return n;
}

TEST(MigrationHerd, StreamsRoundTheRiverPartsRoundThePickupScattersAndIsDrawnFromItsArrays) {
  engine::Engine engine;
  content::registerGame(engine);
  const content::MigrationData m = content::loadMigration();
  auto* root = engine.createObject("Level");
  std::vector<engine::SceneObject*> route;
  content::fillLevel(engine, m.level, root, &route);
  engine.navigation().rebuild();
  auto* pickup = engine.createObject("Pickup");
  pickup->transform().localPosition = route[0]->transform().position();
  auto* eye = engine.createObject("Eye", pickup);
  eye->transform().localPosition = engine::Vec3(0.0f, 2.5f, 0.0f);
  eye->addComponent<engine::Camera>();
  const size_t objectsBefore = objectsIn(engine);

  auto* herdObject = engine.createObject("Migration");
  auto* herd = herdObject->addComponent<kit::CrowdHerd>();
  herd->models = {"wildebeest", "zebra"};
  herd->vehicle = pickup;
  std::vector<int> counts;
  for (const auto& h : m.herd) counts.push_back(h.count);
  herd->plan(m.from, m.to, m.width, counts);
  ASSERT_EQ(herd->crowd().size(), 5000u);
  EXPECT_EQ(objectsIn(engine), objectsBefore + 1);
  engine.runStarts();

  const auto rivers = engine.findObjectsOfType<engine::River>();
  ASSERT_FALSE(rivers.empty());
  const auto& l = herd->crowd().lanes();
  const engine::Vec3 at = pickup->transform().position();
  for (int second = 0; second < 20; ++second) {
    for (int f = 0; f < 60; ++f) engine.step(kDt);
    for (size_t i = 0; i < l.count; ++i) {
      ASSERT_FALSE(rivers[0]->covers(engine::Vec3(l.x[i], l.y[i], l.z[i]))) << "animal " << i << " at " << second;
      // Once pushed clear, none stands on the pickup.
      if (second >= 3) {
        ASSERT_GT(glm::length(engine::Vec2(l.x[i] - at.x, l.z[i] - at.z)), 3.0f) << i;
      }
    }
  }
  EXPECT_GT(herd->crowd().crossed(), 0);

  // A shot at one of the herd scatters it and its neighbours, and no one else.
  size_t target = 0;
  float best = 1e9f;
  for (size_t i = 0; i < l.count; ++i) {
    const float d = glm::length(engine::Vec2(l.x[i] - at.x, l.z[i] - at.z));
    if (d > 20.0f && d < best) best = d, target = i;
  }
  const engine::Vec3 from = eye->transform().position();
  const engine::Vec3 aim(l.x[target], l.y[target] + herd->crowd().bodyHeight, l.z[target]);
  const int fled = herd->shoot(from, aim - from, 400.0f);
  EXPECT_GT(fled, 0);
  EXPECT_LT(fled, 500);
  EXPECT_GT(l.panic[target], 0.0f);

  // Drawn as instances straight from the arrays: as many as are in sight, at most the herd.
  presentation::Presenter presenter;
  const int with = presenter.build(engine, 1280, 720, kDt).instanceCount();
  herdObject->setActive(false);
  const int without = presenter.build(engine, 1280, 720, kDt).instanceCount();
  EXPECT_GT(with - without, 100);
  EXPECT_LE(with - without, 5000);
}

}  // namespace
}  // namespace wildpath
