// The real scripts on small copies of a level and the store panel, over whichever store a test
// gives: the writes a player's career makes, for the store fault tests.
#pragma once

#include <string>
#include <vector>

#include "frontend/gun_store_manage.h"
#include "frontend/menu_fixture.h"
#include "mission/game_manager.h"
#include "mission/mission_fixture.h"
#include "platform/engine/engine.h"

namespace storetest {

class ScriptPlayer {
 public:
  ScriptPlayer(engine::Preferences& prefs, std::vector<std::string> prices) : prices_(std::move(prices)) {
    e.setPreferences(&prefs);
    e.scenes().add("Main", 0, [](engine::Engine& en) { en.createObject("Menu"); });
    e.scenes().add("MainMenuLive", 1, [](engine::Engine& en) { en.createObject("Menu"); });
    e.scenes().add("GamePlayAnimals", 2, wildpath::test::buildMissionScene);
    e.scenes().add("Store", 3, [this](engine::Engine& en) { store = wptest::buildStore(en, nullptr, prices_, true).store; });
  }
  ~ScriptPlayer() { e.setPreferences(nullptr); }
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  /// Play the level under "Level Number" to a win: the unlock and the payout.
  void winLevel() {
    e.loadSceneNow("GamePlayAnimals");
    e.runStarts();
    auto* gm = e.find("GameManager")->getComponent<wildpath::gameManager>();
    gm->GameStart();
    e.step(wildpath::test::kFrame);
    gm->DeathCount(gm->totalTargets);
    e.step(wildpath::test::kFrame);
  }
  /// Open the store panel (rifle 0 is owned from then on).
  void openStore() {
    e.loadSceneNow("Store");
    e.runStarts();
  }

  engine::Engine e;
  wildpath::GunStore_manage* store = nullptr;

 private:
  std::vector<std::string> prices_;
};

}  // namespace storetest
