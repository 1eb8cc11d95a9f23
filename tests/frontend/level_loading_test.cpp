/*
 * Loads the menu scene with chosen preferences and checks which level buttons open and what a
 * press does. The unlock counter is read at load and opens one button fewer than its value, while
 * a press stores the level number and then asks for the gameplay scene after a delay. Preferences
 * and scene settings therefore have to be in place before load(), and run() moves the clock past
 * the delay.
 */
#include <gtest/gtest.h>

#include "frontend/menu_fixture.h"
#include "state/prefs_keys.h"

namespace {

using wptest::MenuFixture;
namespace keys = wildpath::keys;

TEST_F(MenuFixture, FirstRunOpensLevelOneOnly) {
  load();
  EXPECT_EQ(pref(keys::LevelComp), 2);
  EXPECT_EQ(pref(keys::Level), 1);
  EXPECT_TRUE(scene.levelButtons[0]->interactable);
  for (size_t i = 1; i < scene.levelButtons.size(); ++i) EXPECT_FALSE(scene.levelButtons[i]->interactable) << i;
}

TEST_F(MenuFixture, UnlockCounterOpensThatManyButtonsAndNoMore) {
  struct Case {
    int levelComp;
    int open;
  };
  // A counter of 4 opens levels 1 to 3 and 11 opens all ten; 12 would mean eleven, but there are
  // only ten buttons.
  for (Case c : {Case{4, 3}, Case{11, 10}, Case{12, 10}}) {
    SCOPED_TRACE(c.levelComp);
    e.prefs().setInt(keys::LevelComp, c.levelComp);
    e.prefs().setInt(keys::Level, 5);
    load();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(scene.levelButtons[i]->interactable, i < c.open) << i;
    EXPECT_EQ(pref(keys::LevelComp), c.levelComp);
    EXPECT_EQ(pref(keys::Level), 5);
  }
}

TEST_F(MenuFixture, ButtonsPastTheUnlockKeepTheSceneState) {
  e.prefs().setInt(keys::LevelComp, 3);
  // A counter of 3 opens indexes 0 and 1. Index 6 is pressable from the scene itself and has to
  // stay so.
  scene.scenePressable = 6;
  load();
  EXPECT_TRUE(scene.levelButtons[1]->interactable);
  EXPECT_FALSE(scene.levelButtons[2]->interactable);
  EXPECT_TRUE(scene.levelButtons[6]->interactable) << "unlocking never locks a button";
}

TEST_F(MenuFixture, PressLaunchesTheLevelHalfASecondLater) {
  load();
  e.prefs().setInt(keys::Sound, 0);
  ASSERT_TRUE(scene.levelButtons[0]->click());
  EXPECT_TRUE(logged("1"));
  EXPECT_EQ(scene.levelsOwn->oneShotCount(), 0);
  run(0.4f);
  EXPECT_EQ(pref(keys::LevelNumber), 0);
  EXPECT_EQ(e.activeSceneName(), "MainMenuLive");
  // 0.4 s is 24 frames, just short of the delay; 9 more make 33 frames, or 0.55 s, just past it.
  run(0.15f);
  EXPECT_EQ(pref(keys::LevelNumber), 1);
  run(1.0f);
  EXPECT_EQ(e.activeSceneName(), "GamePlayAnimals");
  EXPECT_EQ(levelSeenByGameplay, 1) << "the key is written before the load is asked for";
}

TEST_F(MenuFixture, PressClicksWhenSoundIsOn) {
  e.prefs().setInt(keys::LevelComp, 4);
  load();
  ASSERT_TRUE(scene.levelButtons[2]->click());
  EXPECT_EQ(scene.levelsOwn->oneShotCount(), 1);
  EXPECT_EQ(scene.levelsOwn->lastOneShot(), "click");
  EXPECT_FALSE(scene.levelButtons[3]->click()) << "locked levels cannot be pressed";
  run(2.0f);
  EXPECT_EQ(pref(keys::LevelNumber), 3);
}

TEST_F(MenuFixture, LaunchWithoutASceneLoaderStillStoresTheLevel) {
  scene.withLoader = false;
  load();
  EXPECT_EQ(pref(keys::LevelComp), 2) << "the defaults do not need the loader";
  EXPECT_TRUE(scene.levelButtons[0]->interactable);
  // Called directly because the button for level 5 is locked on a fresh install.
  scene.levels->SelectLevel(5);
  run(1.0f);
  EXPECT_EQ(pref(keys::LevelNumber), 5);
  EXPECT_EQ(e.activeSceneName(), "MainMenuLive");
}

}  // namespace
