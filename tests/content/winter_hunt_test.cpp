// The winter hunt as a player meets it: the field, the introduction, the hunt's objective.
#include <gtest/gtest.h>

#include "content/catalog.h"
#include "mission/game_manager.h"
#include "mission/ui_controller.h"
#include "platform/engine/script.h"
#include "state/prefs_keys.h"
#include "wildlife/enemy.h"

namespace wildpath {
namespace {

class WinterHunt : public ::testing::Test {
 protected:
  void SetUp() override {
    gameManager::timeOver = gameManager::gameOver = false;
    UIController::isPause = UIController::BulletsCheck = UIController::isNext = UIController::isUpgradeGun = false;
    content::registerGame(engine);
    engine.prefs().setInt(keys::GameStart, 1);  // the introduction has been seen
  }
  void load() {
    ASSERT_TRUE(engine.loadSceneNow("WinterScene"));
    engine.runStarts();
  }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.step(dt);
  }
  const float dt = 1.0f / 60.0f;
  engine::Engine engine;
};

// The walkers pick targets anywhere in -200..199 on x and z: after minutes of roaming every one
// still stands on the snow, inside the field.
TEST_F(WinterHunt, WalkersRoamForMinutesAndStayOnTheField) {
  load();
  std::vector<Enemy*> walkers = engine.findObjectsOfType<Enemy>();
  ASSERT_EQ(walkers.size(), 18u);
  engine::Terrain* ground = engine::activeTerrain(engine);
  ASSERT_NE(ground, nullptr);
  for (int minute = 1; minute <= 5; ++minute) {
    run(60.0f);
    for (Enemy* w : walkers) {
      const engine::Vec3 p = w->transform().position();
      EXPECT_TRUE(ground->contains(p)) << w->object().name() << " at " << p.x << ", " << p.z << " after " << minute;
      EXPECT_NEAR(p.y, ground->worldHeight(p), 1.5f) << w->object().name() << " after " << minute << " min";
    }
  }
}

}  // namespace
}  // namespace wildpath
