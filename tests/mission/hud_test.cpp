/*
 * Works the HUD of the mission scene: the ammunition display, pause and settings, the back key,
 * and the buttons that leave the level. Each test brings up a level, calls HUD operations directly
 * or lets frames run, and reads back texts, object states and the engine-wide flags. Tests that
 * need a game in play use startLevel; after loadLevel alone the mission still waits behind its
 * objective panel. Rifle counts are set after the load, since they belong to the scene's rifle.
 */
#include <gtest/gtest.h>

#include "mission_fixture.h"

namespace wildpath::test {
namespace {

// A tick writes the display first and refills afterwards, so the text lags one tick behind. With 0
// in the magazine and 9 in reserve it shows " 9/0", then moves 3 over, and the next tick shows "
// 6/3". The reserve stands before the slash. A magazine at -1 is set to 3, not raised by 3.
TEST_F(MissionTest, AmmunitionTickShowsTheCountsItFoundThenTopsUp) {
  struct Case {
    int magazine, reserve;
    const char* firstShown;
    int magAfter, reserveAfter;
    bool empty;
    const char* secondShown;
  } cases[] = {
      {0, 9, " 9/0", 3, 6, false, " 6/3"},
      {2, 0, " 0/2", 2, 0, false, " 0/2"},  // a magazine with bullets left is never refilled
      {0, 0, " 0/0", 0, 0, true, "kept"},   // the flag goes up once; later ticks leave the display
      {0, 2, " 2/0", 2, 0, false, " 0/2"},  // loads only what the reserve holds
      {0, 1, " 1/0", 1, 0, false, " 0/1"},
      {-1, 4, " 4/-1", 3, 1, false, " 1/3"},
  };
  loadLevel(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstShown);
    // All rows share one loaded scene. The flag raised by the row with no bullets at all would
    // otherwise stop the display in the rows after it.
    UIController::BulletsCheck(engine) = false;
    rifle().magazine = c.magazine;
    rifle().reserve = c.reserve;
    // Called directly with no frames run, so no timed tick can change the counts in between.
    hud().GunBullets();
    EXPECT_EQ(text("BulletsText"), c.firstShown);
    EXPECT_EQ(hud().stngBullets, c.firstShown);
    EXPECT_EQ(rifle().magazine, c.magAfter);
    EXPECT_EQ(rifle().reserve, c.reserveAfter);
    EXPECT_EQ(UIController::BulletsCheck(engine), c.empty);
    // A marker text: a tick that writes nothing leaves "kept" standing, which the repeated old
    // text could not show.
    named("BulletsText").getComponent<engine::Text>()->text = "kept";
    hud().GunBullets();
    EXPECT_EQ(text("BulletsText"), c.secondShown);
    EXPECT_EQ(UIController::BulletsCheck(engine), c.empty);
  }
}

TEST_F(MissionTest, AmmunitionTickRunsEveryTenthAndStandsStillWhilePaused) {
  loadLevel(1);
  EXPECT_EQ(text("BulletsText"), " 10/5") << "the first tick runs at start";
  rifle().magazine = 0;
  rifle().reserve = 9;
  // Long enough for one tick and too short for two, so the display has the new counts but not yet
  // the refill.
  run(0.12f);
  EXPECT_EQ(text("BulletsText"), " 9/0");
  hud().Pause();
  // A second in play would hold about ten ticks; an unchanged text shows that none ran.
  run(1.0f);
  EXPECT_EQ(text("BulletsText"), " 9/0");
  hud().Resume();
  run(0.12f);
  EXPECT_EQ(text("BulletsText"), " 6/3");
}

TEST_F(MissionTest, AmmunitionTickFollowsTheActiveRifle) {
  loadLevel(1);
  auto* second = engine.createObject("Rifle2", engine.find("Player"));
  second->setTag("Gun");
  second->setActive(false);
  auto* r2 = second->addComponent<kit::Rifle>();
  r2->magazine = 7;
  r2->reserve = 1;
  // One rifle goes off before the other comes on, so there is never a doubt which of the two is
  // active.
  named("Rifle").setActive(false);
  second->setActive(true);
  hud().GunBullets();
  EXPECT_EQ(text("BulletsText"), " 1/7");
  second->setActive(false);
  hud().GunBullets();  // no rifle: nothing happens
  EXPECT_EQ(text("BulletsText"), " 1/7");
  // Having no active rifle must not count as having no bullets, since that flag ends the mission.
  EXPECT_FALSE(UIController::BulletsCheck(engine));
}

TEST_F(MissionTest, EmptyRifleEndsTheMissionWithBulletsEnd) {
  startLevel(1);
  rifle().magazine = 0;
  rifle().reserve = 0;
  // Covers the next ammunition tick, which finds both counts at 0, and the frames in which the
  // mission reacts to the flag. The end panels come later.
  run(0.2f);
  EXPECT_TRUE(UIController::BulletsCheck(engine));
  EXPECT_EQ(text("reasonTxt"), "Bullets End");
  EXPECT_TRUE(active("btnUpgradeGun"));
  EXPECT_TRUE(gameManager::timeOver(engine));
  EXPECT_TRUE(gameManager::gameOver(engine));
  EXPECT_TRUE(gm().isMissionCompleted);
}

TEST_F(MissionTest, PauseAndResume) {
  engine.prefs().setInt(keys::Sound, 1);
  startLevel(1);
  auto& probe = *engine.find("Canvas")->getComponent<SoundProbe>();
  auto& clicks = *engine.find("HUD")->getComponent<engine::AudioSource>();
  // The count starts again with each reading. This one discards the requests made while the level
  // came up.
  fullScreenAdAsks();

  hud().Pause();
  EXPECT_TRUE(active("PausePanel"));
  EXPECT_FALSE(active("GameUI"));
  EXPECT_FALSE(active("AsActionCam"));
  EXPECT_FALSE(active("GunView"));
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  EXPECT_FALSE(mover().enabled());
  EXPECT_TRUE(UIController::isPause(engine));
  EXPECT_FALSE(touchInput().enabled());
  EXPECT_EQ(probe.received, std::vector<std::string>{"SoundPause"});
  EXPECT_EQ(fullScreenAdAsks(), 1);
  EXPECT_EQ(clicks.oneShotCount(), 1);
  EXPECT_EQ(clicks.lastOneShot(), "click");

  hud().Resume();
  EXPECT_FALSE(active("PausePanel"));
  EXPECT_TRUE(active("GameUI"));
  EXPECT_TRUE(active("AsActionCam"));
  EXPECT_TRUE(active("GunView"));
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_TRUE(mover().enabled());
  EXPECT_FALSE(UIController::isPause(engine));
  EXPECT_TRUE(touchInput().enabled());
  // The probe keeps the messages in the order they arrived, so a doubled or missing one fails here
  // as well.
  EXPECT_EQ(probe.received, (std::vector<std::string>{"SoundPause", "SoundResume"}));
  // Resuming clicks like pausing does, but must not ask for another ad.
  EXPECT_EQ(fullScreenAdAsks(), 0);
  EXPECT_EQ(clicks.oneShotCount(), 2);

  hud().Pause();
  EXPECT_EQ(fullScreenAdAsks(), 1) << "every pause shows an ad";
}

// Only the value 1 turns the sound on; 0 and 2 are both silent. With the sound on, an inactive
// click source still means no click.
TEST_F(MissionTest, ClickSoundFollowsTheSoundSwitchAndTheClickSource) {
  struct Case {
    int sound;
    bool clickSource;
    int clicks;
  } cases[] = {{1, true, 1}, {0, true, 0}, {2, true, 0}, {1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound);
    engine.prefs().setInt(keys::Sound, c.sound);
    ASSERT_TRUE(engine.loadSceneNow("GamePlayAnimals"));
    // Has to happen between the load and the start steps, so that the HUD starts with the source
    // already off.
    if (!c.clickSource) engine.find("ButtonClick")->setActive(false);
    engine.runStarts();
    hud().ButtonClick();
    EXPECT_EQ(engine.find("HUD")->getComponent<engine::AudioSource>()->oneShotCount(), c.clicks);
  }
}

TEST_F(MissionTest, SettingsPanelFreezesWithoutPausing) {
  startLevel(1);
  hud().Settings();
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  EXPECT_FALSE(active("GameUI"));
  EXPECT_TRUE(active("SensitivityPanel"));
  // Time stands still, yet the game does not count as paused: touch input and the vehicle's mover
  // stay enabled, unlike under Pause.
  EXPECT_FALSE(UIController::isPause(engine));
  EXPECT_TRUE(touchInput().enabled());
  EXPECT_TRUE(mover().enabled());
  hud().OK();
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_TRUE(active("GameUI"));
  EXPECT_FALSE(active("SensitivityPanel"));
}

TEST_F(MissionTest, BackKeyPausesAGameInPlayAndResumesItOnce) {
  // Sets the key and runs one frame to have it noticed. Only a change from up to down counts as a
  // press, so each new press needs a frame with the key released before it. This works at time
  // scale 0 too.
  auto back = [&](bool held) {
    engine.input().setKey(engine::Key::Escape, held);
    frames(1);
  };
  // Behind the objective panel there is no game to pause yet.
  loadLevel(1);
  back(true);
  back(false);
  EXPECT_FALSE(active("PausePanel"));
  gm().GameStart();
  frames(1);
  back(true);
  EXPECT_TRUE(UIController::isPause(engine));
  EXPECT_TRUE(active("PausePanel"));
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  back(true);  // held, not pressed again
  EXPECT_TRUE(UIController::isPause(engine));
  back(false);
  back(true);
  EXPECT_FALSE(UIController::isPause(engine));
  EXPECT_FALSE(active("PausePanel"));
  EXPECT_TRUE(active("GameUI"));
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  back(false);
  // The settings panel keeps its own way back.
  hud().Settings();
  back(true);
  back(false);
  EXPECT_FALSE(UIController::isPause(engine));
  EXPECT_TRUE(active("SensitivityPanel"));
}

TEST_F(MissionTest, BackKeyDoesNothingHeldIntoALevelOrBehindTheEndPanels) {
  // The key is down before the level exists, so the level never sees it go down and must not
  // pause.
  engine.input().setKey(engine::Key::Escape, true);
  startLevel(1);
  frames(3);
  EXPECT_FALSE(UIController::isPause(engine));
  engine.input().setKey(engine::Key::Escape, false);
  rifle().magazine = 0;
  rifle().reserve = 0;
  // Past the ammunition tick and the two-second loss sequence, so the end panels are up and time
  // is frozen.
  run(2.5f);
  ASSERT_TRUE(active("GameOverPanel"));
  engine.input().setKey(engine::Key::Escape, true);
  frames(1);
  EXPECT_FALSE(UIController::isPause(engine));
  EXPECT_FALSE(active("PausePanel"));
}

TEST_F(MissionTest, LeavingControlsSetTheMenuFlags) {
  struct Case {
    const char* op;
    bool isNext, isUpgradeGun;
    const char* scene;
    // A 0 means the operation leaves the clock frozen, as the test set it; Next and Retry put it
    // back to 1.
    float timeScale;
  } cases[] = {
      {"Next", true, false, "MainMenuLive", 1.0f},
      {"UpgradeGun", false, true, "MainMenuLive", 0.0f},
      {"MainMenu", false, false, "MainMenuLive", 0.0f},
      {"Retry", false, false, "GamePlayAnimals", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    UIController::isNext(engine) = true;  // stale from an earlier level: the HUD start clears both
    UIController::isUpgradeGun(engine) = true;
    startLevel(1);
    EXPECT_FALSE(UIController::isNext(engine));
    EXPECT_FALSE(UIController::isUpgradeGun(engine));
    engine.setTimeScale(0.0f);  // frozen behind the end panels
    // Called by registered name, which also checks that the name is known. The scene change is
    // complete one frame later.
    ASSERT_TRUE(engine::callOperation(hud(), c.op));
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), c.scene);
    EXPECT_EQ(UIController::isNext(engine), c.isNext);
    EXPECT_EQ(UIController::isUpgradeGun(engine), c.isUpgradeGun);
    EXPECT_FLOAT_EQ(engine.time().timeScale, c.timeScale);
  }
}

TEST_F(MissionTest, RetryAfterALossRestartsTheSameLevelClean) {
  startLevel(1);
  rifle().magazine = 0;
  rifle().reserve = 0;
  run(2.5f);
  ASSERT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  ASSERT_TRUE(gameManager::gameOver(engine));
  hud().Retry();
  frames(2);
  EXPECT_EQ(engine.activeSceneName(), "GamePlayAnimals");
  EXPECT_FLOAT_EQ(gm().gameTime, 70.0f);
  // True here does not mean a loss: it is also the state of a level waiting for GameStart. The
  // gameOver flag tells the two apart.
  EXPECT_TRUE(gameManager::timeOver(engine));
  EXPECT_FALSE(gameManager::gameOver(engine));
  EXPECT_FALSE(UIController::BulletsCheck(engine));
  EXPECT_FALSE(gm().isMissionCompleted);
  EXPECT_TRUE(active("Objective"));
  EXPECT_FALSE(active("GameOverPanel"));
}

}  // namespace
}  // namespace wildpath::test
