// The real scripts on small copies of a level and the store panel, over whichever store a test
// gives: the writes a player's career makes, for the store fault tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frontend/gun_store_manage.h"
#include "frontend/menu_fixture.h"
#include "mission/game_manager.h"
#include "mission/mission_fixture.h"
#include "platform/engine/engine.h"
#include "state/prefs_keys.h"

namespace storetest {

class ScriptPlayer {
 public:
  ScriptPlayer(engine::Preferences& prefs, std::vector<std::string> prices) : prices_(std::move(prices)) {
    e.setPreferences(&prefs);
    e.scenes().add("Main", 0, [](engine::Engine& en) { en.createObject("Menu"); });
    e.scenes().add("MainMenuLive", 1, [](engine::Engine& en) { en.createObject("Menu"); });
    e.scenes().add("GamePlayAnimals", 2, wildpath::test::buildMissionScene);
    e.scenes().add("Store", 3,
                   [this](engine::Engine& en) { store = wptest::buildStore(en, nullptr, prices_, true).store; });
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

// The player's career on small copies of the store panel and a level: the same actions in the
// same order on any store, so a run in memory tells what the store must hold after each.
class Career : public ScriptPlayer {
 public:
  explicit Career(engine::Preferences& prefs) : ScriptPlayer(prefs, kPrices) {}

  /// Action i: each writes one key or one transaction, no more.
  void act(int i) {
    namespace keys = wildpath::keys;
    engine::Preferences& prefs = e.prefs();
    switch (i % 4) {
      case 0: {  // the highest open level, or a replay once all are open
        const int comp = prefs.getInt(keys::LevelComp);
        prefs.setInt(keys::LevelNumber, comp >= 2 && comp <= 11 ? comp - 1 : 1 + i % 10);
        break;
      }
      case 1:  // won: the unlock and the payout
        winLevel();
        break;
      case 2:  // the store opens: rifle 0 is owned
        openStore();
        break;
      case 3: {  // the first rifle not owned, bought when the cash covers it
        for (int n = 0;
             n + 1 < static_cast<int>(kPrices.size()) && prefs.getInt(keys::buyGun(store->arrayIndexer)) == 1; ++n)
          store->BtnController("Next");
        store->BtnController("Buy");
        store->YNButton("Yes");
        store->OKButton();
        break;
      }
    }
  }

  inline static const std::vector<std::string> kPrices = {"0", "300", "700", "1500", "2500", "4000"};
};

/// What the store holds after each number of the career's actions, played in memory from `start`.
inline std::vector<std::map<std::string, int>> expectedStates(const std::map<std::string, int>& start, int actions) {
  engine::MemoryPreferences prefs;
  for (const auto& [k, v] : start) prefs.setInt(k, v);
  Career career(prefs);
  std::vector<std::map<std::string, int>> states{prefs.all()};
  for (int i = 0; i < actions; ++i) {
    career.act(i);
    states.push_back(prefs.all());
  }
  return states;
}

}  // namespace storetest
