/*
 * Checks the state a level is in from its load until GameStart, and what GameStart changes. The
 * level number in the prefs picks the targets, time, cash, vehicle speed and level object, and the
 * panels repeat these as text. Flags such as timeOver and gameOver are reached through the engine
 * and not through a scene object, so they must be reset when a level comes up. The last test goes
 * through registered field and operation names instead of the members.
 */
#include <gtest/gtest.h>

#include "mission_fixture.h"

namespace wildpath::test {
namespace {

// What one level is expected to set. A startWaypoint of kSceneWaypoint means the level leaves the
// scene's value alone; only levels 5 and 6 set their own, 6.
struct LevelRow {
  int level;
  float speed;
  int startWaypoint;
  int targets;
  float time;
  int cash;
};

TEST_F(MissionTest, LevelTableConfiguresEachLevel) {
  const LevelRow rows[] = {
      {1, 1.0f, kSceneWaypoint, 5, 70, 150},
      {2, 1.1f, kSceneWaypoint, 7, 150, 250},
      {3, 1.2f, kSceneWaypoint, 9, 230, 300},
      {4, 1.4f, kSceneWaypoint, 10, 250, 350},
      {5, 1.6f, 6, 13, 270, 400},
      {6, 1.6f, 6, 15, 300, 440},
      {7, 2.5f, kSceneWaypoint, 16, 330, 500},
      {8, 2.8f, kSceneWaypoint, 13, 360, 530},
      {9, 3.0f, kSceneWaypoint, 18, 420, 550},
      {10, 3.2f, kSceneWaypoint, 24, 540, 600},
  };
  for (const LevelRow& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    loadLevel(row.level);
    EXPECT_EQ(gm().totalTargets, row.targets);
    EXPECT_FLOAT_EQ(gm().gameTime, row.time);
    // Both start at the level's full time; gameTime is the one that runs down in play.
    EXPECT_FLOAT_EQ(gm().totaltime, row.time);
    EXPECT_EQ(gm().LevelCash, row.cash);
    EXPECT_FLOAT_EQ(mover().speed, row.speed);
    EXPECT_EQ(mover().startWaypoint, row.startWaypoint);
    EXPECT_FALSE(mover().moving) << "the vehicle waits for GameStart";
    // Exactly one of the ten level objects may be active, the one of the level loaded.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(active("Level" + std::to_string(i)), i == row.level) << i;
    EXPECT_EQ(text("objectiveTxt"), std::to_string(row.targets));
    EXPECT_EQ(text("objectiveLvlCashTxt"), std::to_string(row.cash) + " $");
    EXPECT_EQ(text("deathCounter"), "0 / " + std::to_string(row.targets));
  }
}

// For a number below 1 or above 10 nothing is configured: the scene's own numbers stay, they are
// what the texts show, and no level object is switched on.
TEST_F(MissionTest, LevelOutsideTheTableKeepsSceneValues) {
  for (int level : {0, 11, -1}) {
    SCOPED_TRACE(level);
    engine.prefs().setInt(keys::LevelNumber, level);
    loadLevel(0);
    EXPECT_EQ(gm().totalTargets, kSceneTargets);
    EXPECT_FLOAT_EQ(gm().gameTime, kSceneTime);
    EXPECT_EQ(gm().LevelCash, kSceneCash);
    EXPECT_FLOAT_EQ(mover().speed, kSceneSpeed);
    EXPECT_EQ(mover().startWaypoint, kSceneWaypoint);
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(active("Level" + std::to_string(i)));
    // These texts spell out kSceneTargets and kSceneCash, so they have to change along with those
    // constants.
    EXPECT_EQ(text("objectiveTxt"), "3");
    EXPECT_EQ(text("objectiveLvlCashTxt"), "77 $");
    EXPECT_EQ(text("deathCounter"), "0 / 3");
  }
}

TEST_F(MissionTest, WaitingStateHoldsTheMissionBehindTheObjective) {
  // Stale flags of a lost mission in an earlier scene.
  gameManager::timeOver(engine) = false;
  gameManager::gameOver(engine) = true;
  UIController::BulletsCheck(engine) = true;
  UIController::isPause(engine) = true;
  loadLevel(1);

  EXPECT_EQ(gm().placementID, "rewardedVideo");
  EXPECT_FLOAT_EQ(gm().playerHealth, 100.0f);
  EXPECT_TRUE(active("Objective"));
  EXPECT_TRUE(active("AsActionCam"));
  for (const char* hidden :
       {"GameUI", "GunView", "btnUpgradeGun", "MissionCompletePanel", "GameOverPanel", "SummaryPanel", "PausePanel"})
    EXPECT_FALSE(active(hidden)) << hidden;
  EXPECT_FALSE(named("reasonTxt").getComponent<engine::Text>()->enabled());
  EXPECT_FALSE(touchInput().enabled());
  EXPECT_TRUE(fpsController().enabled());
  // The flag was set to false before the load. It must be true while the mission waits, for this
  // is what holds the clock; GameStart clears it.
  EXPECT_TRUE(gameManager::timeOver(engine));
  EXPECT_FALSE(gameManager::gameOver(engine));
  EXPECT_FALSE(UIController::BulletsCheck(engine));
  EXPECT_FALSE(gm().isMissionCompleted);
  EXPECT_TRUE(logged("Ad shown at top"));
  bool nativeTop = false;
  for (const kit::AdOverlay& o : engine.service<kit::AdNetwork>().overlays())
    nativeTop |= o.native && o.position == kit::AdPosition::TopCenter;
  // One native overlay at the top centre is enough; other overlays may be up as well.
  EXPECT_TRUE(nativeTop);

  // The clock is held and keeps its scene text.
  run(5.0f);
  EXPECT_FLOAT_EQ(gm().gameTime, 70.0f);
  // The clock text is not written before play begins, so the words from the scene are still there
  // after five seconds.
  EXPECT_EQ(text("Timer"), "scene clock");
  EXPECT_TRUE(active("Objective"));
}

// Only the value 1 plays the music. Both 0 and 2 must stop sources that are already playing.
TEST_F(MissionTest, MusicSwitchPlaysOrStopsBackgroundSound) {
  for (int music : {1, 0, 2}) {
    SCOPED_TRACE(music);
    engine.prefs().setInt(keys::Music, music);
    ASSERT_TRUE(engine.loadSceneNow("GamePlayAnimals"));
    // Playing before the start step, so a stop is visible.
    for (engine::AudioSource* s : engine.find("GameManager")->getComponent<gameManager>()->BgSound) s->play();
    engine.runStarts();
    for (engine::AudioSource* s : gm().BgSound) EXPECT_EQ(s->isPlaying(), music == 1);
  }
}

TEST_F(MissionTest, GameStartPutsTheMissionIntoPlay) {
  loadLevel(5);
  // Time, touch input and the player's controller are put in the wrong state first, so the checks
  // below pass only if GameStart sets each of them itself.
  engine.setTimeScale(0.0f);
  touchInput().setEnabled(false);
  fpsController().setEnabled(false);
  gm().GameStart();
  EXPECT_FALSE(gameManager::timeOver(engine));
  EXPECT_FALSE(active("Objective"));
  EXPECT_TRUE(active("GunView"));
  EXPECT_TRUE(active("GameUI"));
  EXPECT_TRUE(mover().moving);
  EXPECT_TRUE(touchInput().enabled());
  EXPECT_TRUE(fpsController().enabled());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

// What the driver does on the real scene: set the level, load, read fields and call operations by
// their registered names, run the clock out.
TEST_F(MissionTest, DriverReadsLevelOneAndRunsItsClockOut) {
  engine.prefs().setInt(keys::LevelNumber, 1);
  ASSERT_TRUE(engine.loadSceneNow("GamePlayAnimals"));
  engine.runStarts();
  gameManager& g = gm();
  const engine::ClassInfo& info = g.classInfo();
  // An unknown name is reported as a failure and gives an empty value, so the test goes on instead
  // of using a null pointer.
  auto field = [&](const char* name) {
    const engine::FieldInfo* f = info.findField(name);
    EXPECT_NE(f, nullptr) << name;
    return f ? f->get(&g) : engine::Value();
  };
  // A field that holds no text component yields "<no text>", which fails the comparison with a
  // readable message.
  auto textOf = [&](const char* name) {
    engine::Value v = field(name);
    auto* t = dynamic_cast<engine::Text*>(v.component);
    return t ? t->text : std::string("<no text>");
  };
  EXPECT_EQ(field("totalTargets").i, 5);
  EXPECT_EQ(textOf("objectiveLvlCashTxt"), "150 $");
  EXPECT_EQ(textOf("deathCounter"), "0 / 5");
  EXPECT_TRUE(field("timeOver").b);

  ASSERT_TRUE(engine::callOperation(g, "GameStart"));
  // Just past the 70 seconds of level 1. The clock must stop at zero, not run below it, and the
  // reason is already written although its label is shown only a second after the loss.
  run(70.2f);
  EXPECT_EQ(textOf("reasonTxt"), "Time Out");
  EXPECT_EQ(textOf("Timer"), "00:00:00");
}

}  // namespace
}  // namespace wildpath::test
