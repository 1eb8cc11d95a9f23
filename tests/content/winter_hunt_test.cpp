// The winter hunt as a player meets it: the field, the introduction, the hunt's objective.
#include <gtest/gtest.h>

#include "content/catalog.h"
#include "game_scenes.h"
#include "mission/game_manager.h"
#include "mission/intro_demo.h"
#include "mission/ui_controller.h"
#include "platform/engine/script.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "state/prefs_keys.h"
#include "wildlife/damage_manager.h"
#include "wildlife/enemy.h"

namespace wildpath {
namespace {

class WinterHunt : public GameScenes {
 protected:
  void SetUp() override {
    GameScenes::SetUp();
    engine.prefs().setInt(keys::GameStart, 1);  // the introduction has been seen
  }
  void load() { GameScenes::load("WinterScene"); }
  gameManager& mission() { return *engine.find("GameManager")->getComponent<gameManager>(); }
  // Kills `body` walkers with body shots and `head` with head shots, as their hit zones would.
  void kill(int body, int head) {
    std::vector<DamageManager*> left = engine.findObjectsOfType<DamageManager>();
    ASSERT_GE(left.size(), static_cast<size_t>(body + head));
    for (int i = 0; i < body + head; ++i) {
      left[i]->hp = 0;
      left[i]->Dead(i < head ? 2 : 0);
    }
  }
};

// The introduction's 25 s: the hunter turns, zooms, fires again and again; then the hunt proper.
TEST_F(WinterHunt, TheIntroductionShowsAHunterWhoTurnsAimsAndFires) {
  engine.prefs().setInt(keys::GameStart, 0);
  load();
  auto* fps = engine.find("Player")->getComponent<kit::FPSController>();
  auto* guns = engine.find("Player")->getComponent<kit::GunHolder>();
  ASSERT_NE(guns->current(), nullptr);
  EXPECT_TRUE(engine.findPath("Intro/Demo")->activeInHierarchy());
  EXPECT_FALSE(engine.findPath("Canvas")->activeInHierarchy());  // no HUD or objective panel over it
  const int rounds = guns->current()->magazine + guns->current()->reserve;
  const float yaw = fps->yaw;
  bool zoomed = false;
  for (int f = 0; f < 60 * 24; ++f) {
    engine.step(dt);
    zoomed = zoomed || guns->current()->zoomed;
  }
  EXPECT_GT(std::abs(fps->yaw - yaw), 5.0f);
  EXPECT_TRUE(zoomed);
  EXPECT_LE(guns->current()->magazine + guns->current()->reserve, rounds - 3);
  EXPECT_EQ(engine.prefs().getInt(keys::GameStart), 0);
  run(1.5f);
  EXPECT_EQ(engine.prefs().getInt(keys::GameStart), 1);
}

// The spot's objective is the hunt's: its kills, its head shots, its clock, and its cash when won.
TEST_F(WinterHunt, ASpotIsWonByItsKillsAndHeadShotsAndPaysItsCash) {
  engine.prefs().setInt(keys::LevelNum, 2);  // 10 kills, 2 head shots, 75 s, 200 cash
  engine.prefs().setInt(keys::LevelNumber, 2);
  engine.prefs().setInt(keys::LevelComp, 3);  // a stale level that a win must not unlock past
  engine.prefs().setInt(keys::Cash, 500);
  load();
  gameManager& gm = mission();
  EXPECT_TRUE(gm.Objective->activeInHierarchy());
  EXPECT_EQ(gm.objectiveTxt->text, "10");
  EXPECT_EQ(gm.objectiveLvlCashTxt->text, "200 $");
  gm.GameStart();
  run(1.0f);
  EXPECT_TRUE(gm.Timer->object().activeInHierarchy());
  EXPECT_NEAR(gm.gameTime, 74.0f, 0.05f);
  EXPECT_EQ(gm.Timer->text.substr(0, 4), "01:1");
  EXPECT_EQ(gm.deathCounter->text, "0 / 10");
  EXPECT_EQ(gm.headShotCounter->text, "0 / 2");
  run(0.2f);
  EXPECT_NE(engine.find("HUD")->getComponent<UIController>()->BulletsText->text, " 0/0");

  kill(9, 1);  // enough kills, one head shot short
  run(0.5f);
  EXPECT_EQ(gm.deathCounter->text, "10 / 10");
  EXPECT_FALSE(gm.isMissionCompleted);
  kill(0, 1);
  gm.CalculateCash(30);
  run(0.1f);
  EXPECT_TRUE(gm.isMissionCompleted);
  EXPECT_EQ(engine.prefs().getInt(keys::Cash), 500 + 200 + gm.KilledCash);
  EXPECT_EQ(engine.prefs().getInt(keys::LevelComp), 3);
  run(1.2f);
  EXPECT_TRUE(gm.MissionCompletePanel->activeInHierarchy());
}

TEST_F(WinterHunt, ASpotOutsideTheTablePlaysTheFirstSpotsObjective) {
  engine.prefs().setInt(keys::LevelNum, 12);
  load();
  gameManager& gm = mission();
  gm.GameStart();
  run(0.5f);
  EXPECT_FALSE(gm.isMissionCompleted);
  EXPECT_EQ(gm.totalTargets, 6);
  EXPECT_EQ(gm.headShotTargets, 1);
}

TEST_F(WinterHunt, TheClockRunsOutAndThePauseMenuHoldsIt) {
  engine.prefs().setInt(keys::LevelNum, 0);  // 6 kills in 30 s
  load();
  gameManager& gm = mission();
  gm.GameStart();
  run(5.0f);
  auto* hud = engine.find("HUD")->getComponent<UIController>();
  hud->Pause();
  const float left = gm.gameTime;
  run(10.0f);
  EXPECT_EQ(gm.gameTime, left);
  EXPECT_TRUE(hud->PausePanel->activeInHierarchy());
  hud->Resume();
  run(27.0f);
  EXPECT_TRUE(gameManager::gameOver(engine));
  EXPECT_EQ(gm.reasonTxt->text, "Time Out");
}

// The walkers pick targets anywhere in -200..199 on x and z: after minutes of roaming every one
// still stands on the snow, inside the field.
TEST_F(WinterHunt, WalkersRoamForMinutesAndStayOnTheField) {
  load();
  std::vector<Enemy*> walkers = engine.findObjectsOfType<Enemy>();
  ASSERT_FALSE(walkers.empty());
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
