// The screens as a player meets them: the in-level panels never leave a panel over a running game
// nor a frozen game without a way on, the menu's balance follows a purchase, and the level
// buttons show which levels are locked and which are won.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "content/catalog.h"
#include "game_scenes.h"
#include "mission/game_manager.h"
#include "mission/ui_controller.h"
#include "platform/engine/key_code.h"
#include "platform/engine/script.h"
#include "platform/kit/rifle.h"
#include "state/kept_keys.h"
#include "state/prefs_keys.h"

namespace wildpath {
namespace {

class Screens : public GameScenes {
 protected:
  engine::SceneObject* at(const std::string& path) { return engine.findPath(path); }
  void press(const std::string& path) {
    auto* o = at(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->getComponent<engine::Button>()->click()) << path;
  }
};

TEST_F(Screens, NoRunOfPanelPressesLeavesAPanelOverPlayOrAFrozenGameWithoutAWayOn) {
  engine.prefs().setInt(keys::LevelNumber, 1);
  load("GamePlayAnimals");
  press("Canvas/HUD/Objective/Start");
  step(2);
  auto* pause = at("Canvas/HUD/PausePanel");
  auto* settings = at("Canvas/HUD/SensitivityPanel");
  auto* gm = engine.find("GameManager")->getComponent<gameManager>();
  // The controls that keep the player in the level (the others load a scene).
  const std::vector<std::string> stay = {"PauseButton", "SettingsButton", "Settings", "Resume", "OK", "HoldBreath"};
  std::mt19937 pick(7);
  std::string presses;
  for (int i = 0; i < 200; ++i) {
    std::vector<engine::Button*> usable;
    for (engine::Button* b : engine.findObjectsOfType<engine::Button>())
      if (b->usable() && std::find(stay.begin(), stay.end(), b->object().name()) != stay.end()) usable.push_back(b);
    const bool running = engine.time().timeScale > 0.0f;
    ASSERT_FALSE(running && (pause->activeInHierarchy() || settings->activeInHierarchy())) << "after" << presses;
    ASSERT_FALSE(usable.empty()) << "nothing to press after" << presses;
    if (running) {
      // The clock runs in play.
      const float before = gm->gameTime;
      step(3);
      ASSERT_LT(gm->gameTime, before) << "after" << presses;
    }
    engine::Button* b = usable[pick() % usable.size()];
    presses += " " + b->object().name();
    b->click();
    step();
  }
  EXPECT_EQ(at("Canvas/HUD/PausePanel/Settings"), nullptr) << "settings belongs to play, not to the pause menu";
}

TEST_F(Screens, TheMenuShowsTheStoredCashWhenTheStoreCloses) {
  engine.prefs().setInt(keys::FirstPlay, 1);
  engine.prefs().setInt(keys::Cash, 1000);
  load("MainMenuLive");
  EXPECT_EQ(at("Canvas/CashPanel/Cash")->getComponent<engine::Text>()->text, "1000");
  press("Canvas/MainMenu/Store");
  // Paid while the store was shut (the menu's video reward): the store shows the new balance.
  engine.prefs().setInt(keys::Cash, 1250);
  step();
  EXPECT_EQ(at("Canvas/Store/CashPanel/Cash")->getComponent<engine::Text>()->text, "1250");
  engine.prefs().setInt(keys::Cash, 1000);
  press("Canvas/Store/Next");
  press("Canvas/Store/Buy");
  press("Canvas/Store/ConfirmBuy/Yes");
  // The store writes "$ " and the cash; the player sees the stored cash in one form throughout.
  EXPECT_EQ(at("Canvas/Store/CashPanel/Written")->getComponent<engine::Text>()->text, "$ 200");
  step();
  EXPECT_EQ(at("Canvas/Store/CashPanel/Cash")->getComponent<engine::Text>()->text, "200");
  press("Canvas/Store/Back");
  EXPECT_EQ(at("Canvas/CashPanel/Cash")->getComponent<engine::Text>()->text, "200");
}

// The pause menu's help names the keys as the player bound them, and the gamepad's buttons.
TEST_F(Screens, ThePauseHelpFollowsTheKeyBindingsAndNamesTheGamepad) {
  engine.prefs().setInt(keys::LevelNumber, 1);
  auto help = [&] {
    load("GamePlayAnimals");
    return at("Canvas/HUD/PausePanel/Controls")->getComponent<engine::Text>()->text;
  };
  std::string shown = help();
  for (const char* part : {"W/A/S/D or the arrows move", "F fire", "Z or the wheel zoom", "Escape pause",
                           "F11 full screen", "Gamepad: ", "right trigger fire"})
    EXPECT_NE(shown.find(part), std::string::npos) << part << " in " << shown;
  engine.prefs().setInt("Key Fire", 'G');
  engine.prefs().setInt("Key Move Forward", 'I');
  engine.prefs().setInt("Key Back", 'P');
  shown = help();
  for (const char* part : {"I/A/S/D or the arrows move", "G fire", "P pause"})
    EXPECT_NE(shown.find(part), std::string::npos) << part << " in " << shown;
  EXPECT_EQ(shown.find("F fire"), std::string::npos) << shown;
}

// A page never gets the keys its browser keeps: the help leaves them out, whatever they were bound
// to, and names whatever else the player bound in their place. An action left with no key is not
// listed; one with another way to do it keeps that.
TEST_F(Screens, ThePauseHelpLeavesOutTheKeysTheWindowNeverGets) {
  engine.prefs().setInt(keys::LevelNumber, 1);
  auto help = [&] {
    load("GamePlayAnimals");
    const std::string text = at("Canvas/HUD/PausePanel/Controls")->getComponent<engine::Text>()->text;
    return text.substr(text.find("Keys: "), text.find("\nGamepad") - text.find("Keys: "));
  };
  const std::string desktop = help();
  EXPECT_TRUE(desktop.ends_with("Escape pause, F11 full screen, F3 frame figures, F12 screenshot.")) << desktop;
  std::vector<int>& kept = engine.service<keyboard::KeptKeys>().codes;
  for (int f = 0; f < 12; ++f) kept.push_back(engine::keycode::F1 + f);
  const std::string page = help();
  EXPECT_TRUE(page.ends_with("Space jump, Escape pause.")) << page;
  engine.prefs().setInt("Key Full Screen", 'G');
  kept.insert(kept.end(), {'Z', 'W', 'A', 'S', 'D'});
  EXPECT_EQ(help(),
            "Keys: the arrows move, hold the right mouse button to look, F fire, the wheel zoom, B hold breath, "
            "Space jump, Escape pause, G full screen.");
}

// However many controls an end panel shows (UPGRADE GUN only when the rifle ran dry), the row of
// them is centred on the panel, as are the summary's labels and figures on their card.
TEST_F(Screens, TheEndPanelsCentreTheirControlsWhicheverAreUp) {
  engine.prefs().setInt(keys::LevelNumber, 1);
  const int w = 844, h = 390;
  auto centre = [&](const std::string& path) {
    const engine::ScreenRect r = engine::screenRect(*at(path), w, h);
    return (r.min.x + r.max.x) * 0.5f;
  };
  struct End {
    const char* how;
    const char* panel;
    std::vector<const char*> shown;
  };
  for (const End& end : {End{"win", "MissionCompletePanel", {"Next", "Retry", "MainMenu", "WatchAgain"}},
                         End{"time out", "GameOverPanel", {"Retry", "MainMenu", "WatchAgain"}},
                         End{"rifle dry", "GameOverPanel", {"Retry", "MainMenu", "UpgradeGun", "WatchAgain"}}}) {
    SCOPED_TRACE(end.how);
    load("GamePlayAnimals");
    auto* gm = engine.find("GameManager")->getComponent<gameManager>();
    gm->GameStart();
    step();
    if (end.how == std::string("win")) {
      gm->DeathCount(gm->totalTargets);
    } else if (end.how == std::string("time out")) {
      gm->gameTime = 0.1f;
    } else {
      auto* rifle = engine.findWithTag("Gun")->getComponent<kit::Rifle>();
      rifle->magazine = rifle->reserve = 0;
    }
    run(3.0f);
    const std::string panel = std::string("Canvas/HUD/") + end.panel;
    ASSERT_TRUE(at(panel)->activeInHierarchy());
    // Side by side with even gaps, and centred: no hole where a hidden control stood.
    std::vector<engine::ScreenRect> row;
    for (engine::SceneObject* control : at(panel)->children()) {
      if (!control->activeSelf() || !control->getComponent<engine::Button>()) continue;
      EXPECT_NE(std::find(end.shown.begin(), end.shown.end(), control->name()), end.shown.end()) << control->name();
      row.push_back(engine::screenRect(*control, w, h));
    }
    ASSERT_EQ(row.size(), end.shown.size());
    for (size_t i = 2; i < row.size(); ++i)
      EXPECT_NEAR(row[i].min.x - row[i - 1].max.x, row[1].min.x - row[0].max.x, 0.5f) << i;
    EXPECT_NEAR((row.front().min.x + row.back().max.x) * 0.5f, centre(panel), 0.5f);
  }
  // The widest label and a wide figure meet about the card's middle.
  const std::string card = "Canvas/HUD/SummaryPanel/";
  const engine::ScreenRect label = engine::screenRect(*at(card + "Longest shotLabel"), w, h);
  EXPECT_GT(label.max.x, centre(card.substr(0, card.size() - 1)));
}

TEST_F(Screens, TheCashIsHiddenWhileTheSettingsOrTheKeysPanelIsOpenOverIt) {
  load("MainMenuLive");
  auto* cash = at("Canvas/CashPanel");
  step();
  EXPECT_TRUE(cash->activeInHierarchy());
  for (auto [control, shown] : {std::pair{"Canvas/MainMenu/Settings", false},
                                {"Canvas/SettingPanel/Pages/ControlsTab", false},
                                {"Canvas/SettingPanel/Pages/ControlsPage/Keys", false},
                                {"Canvas/KeysPanel/Back", false},
                                {"Canvas/SettingPanel/Back", true}}) {
    press(control);
    step();
    EXPECT_EQ(cash->activeInHierarchy(), shown) << "after " << control;
  }
}

TEST_F(Screens, LevelButtonsWearALockUntilUnlockedAndAMarkOnceWon) {
  engine.prefs().setInt(keys::LevelComp, 4);  // levels 1 and 2 won, 3 open, 4 to 10 locked
  load("MainMenuLive");
  press("Canvas/MainMenu/Play");
  step();
  for (int level = 1; level <= 10; ++level) {
    auto* button = at("Canvas/LevelSelection/Levels/Level" + std::to_string(level));
    EXPECT_EQ(button->child("Lock")->activeSelf(), level >= 4) << level;
    EXPECT_EQ(button->child("Won")->activeSelf(), level <= 2) << level;
    EXPECT_EQ(button->child("Next")->activeSelf(), level == 3) << level;
  }
}

// PROCEED starts the framed level on the hunting season's card; on the winter card it opens the
// spots as OPEN does, and starts nothing.
TEST_F(Screens, ProceedStartsTheFramedLevelOrOpensTheWinterSpots) {
  engine.prefs().setInt(keys::LevelComp, 4);
  load("MainMenuLive");
  press("Canvas/MainMenu/Play");
  step();
  press("Canvas/LevelSelection/Proceed");
  step(40);
  EXPECT_EQ(engine.prefs().getInt(keys::LevelNumber), 3);

  load("MainMenuLive");
  press("Canvas/MainMenu/Play");
  step();
  press("Canvas/LevelSelection/Next");
  engine.findPath("Canvas/LevelSelection/Proceed")->getComponent<engine::Button>()->interactable = true;
  press("Canvas/LevelSelection/Proceed");
  step(40);
  EXPECT_TRUE(at("Canvas/LevelSelection/WinterHunt")->activeInHierarchy());
  EXPECT_FALSE(at("Canvas/LevelSelection/Levels")->activeInHierarchy());
  EXPECT_EQ(engine.prefs().getInt(keys::LevelNumber), 3) << "nothing new started";
}

}  // namespace
}  // namespace wildpath
