// The screens as a player meets them: the in-level panels never leave a panel over a running game
// nor a frozen game without a way on, the menu's balance follows a purchase, and the level
// buttons show which levels are locked and which are won.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "content/catalog.h"
#include "game_scenes.h"
#include "mission/game_manager.h"
#include "mission/ui_controller.h"
#include "platform/engine/script.h"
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
  press("Canvas/Store/Next");
  press("Canvas/Store/Buy");
  press("Canvas/Store/ConfirmBuy/Yes");
  // The store's own label reads "$ " and the cash, and nothing of ours adds a second "$".
  EXPECT_EQ(at("Canvas/Store/CashPanel/Cash")->getComponent<engine::Text>()->text, "$ 200");
  EXPECT_EQ(at("Canvas/Store/CashPanel")->child("Dollar"), nullptr);
  press("Canvas/Store/Back");
  EXPECT_EQ(at("Canvas/CashPanel/Cash")->getComponent<engine::Text>()->text, "200");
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
  }
}

}  // namespace
}  // namespace wildpath
