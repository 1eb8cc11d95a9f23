/*
 * Checks how keys are bound to the game's actions, stored as preferences and handed to the
 * engine's input. Most tests need only a memory store and a log: bind answers an empty string or
 * the reason for a refusal, and read gives the stored code or the action's default. The first test
 * goes through a whole engine, where apply has to run before the input's bindings are looked at.
 * The last one keeps the store keys apart from those of the game's progress.
 */
#include "state/key_bindings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "state/prefs_keys.h"

namespace wildpath::keyboard {
namespace {

namespace kc = engine::keycode;
// Positions in kActions, which must follow its order: Fire is the fifth action and Jump the
// eighth, as the list in the first test shows.
constexpr size_t kFire = 4, kJump = 7;

TEST(KeyBindings, AFreshStorePlaysWithTheKeysOfTheControlsTable) {
  engine::Engine e;
  apply(e);
  const auto& bound = e.input().keyBindings();
  ASSERT_EQ(bound.size(), kActions.size());
  std::string names;
  for (const auto& [action, code] : bound) names += std::string(action) + "=" + kc::name(code) + " ";
  EXPECT_EQ(names,
            "Move Forward=W Move Left=A Move Back=S Move Right=D Fire=F Zoom=Z Hold Breath=B Jump=Space Back=Escape "
            "Full Screen=F11 Frame Figures=F3 Screenshot=F12 ");
  // Falling back to a default because nothing is stored is normal and is not logged, unlike a
  // stored code that cannot be used.
  EXPECT_TRUE(e.log().lines().empty());
}

TEST(KeyBindings, AFreeKeyIsBoundAndAKeyInUseOrKeptIsRefusedWithNothingChanged) {
  struct Case {
    size_t action;
    int code;
    std::string refusal;  // "" when bound
  };
  // The cases cover a free key, the action's own key, keys other actions hold by default, keys
  // kept for the menus, a code that is no key, and an action one past the end of the table.
  const Case cases[] = {
      {kFire, 'G', ""},
      {kFire, 'F', ""},  // its own key again
      {kFire, 'W', "W is already bound to Move forward"},
      {kJump, kc::F1 + 10, "F11 is already bound to Full screen"},
      {kFire, kc::Up, "Up is kept for moving and the menus"},
      {kFire, kc::Enter, "Enter is kept for pressing the chosen control"},
      {kFire, 0x7777, "That key cannot be bound"},
      {kActions.size(), 'G', "That key cannot be bound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.action) + " " + std::to_string(c.code));
    // A fresh store for each case, so G bound to Fire in the first one does not affect those after
    // it.
    engine::MemoryPreferences prefs;
    engine::Log log;
    EXPECT_EQ(bind(prefs, log, c.action, c.code), c.refusal);
    if (c.refusal.empty())
      EXPECT_EQ(read(prefs, log, kActions[c.action]), c.code);
    else
      EXPECT_TRUE(prefs.all().empty()) << "a refused key stores nothing";
  }
}

TEST(KeyBindings, AKeyFreedByARebindCanBeTakenAndResetBringsBackTheDefaults) {
  engine::MemoryPreferences prefs;
  engine::Log log;
  // The steps build on each other: Fire moves from F to G, Jump takes F, and Fire then cannot have
  // F back. A check against the default keys instead of the current ones would get the last two
  // wrong.
  ASSERT_EQ(bind(prefs, log, kFire, 'G'), "");
  EXPECT_EQ(bind(prefs, log, kJump, 'F'), "") << "F is free once Fire moved to G";
  EXPECT_EQ(bind(prefs, log, kFire, 'F'), "F is already bound to Jump");
  reset(prefs);
  for (const Action& a : kActions) EXPECT_EQ(read(prefs, log, a), a.fallback) << a.name;
}

TEST(KeyBindings, AStoredCodeThatIsNoKeyPlaysAsTheDefaultAndIsLoggedOnce) {
  // A negative number, a number that is no key, and a real key that is kept for the menus are all
  // treated alike.
  for (int stored : {-3, 999, int(kc::Left)}) {
    engine::MemoryPreferences prefs;
    engine::Log log;
    prefs.setInt("Key Fire", stored);
    EXPECT_EQ(read(prefs, log, kActions[kFire]), 'F');
    // The second read must give the same key without adding a second line to the log.
    EXPECT_EQ(read(prefs, log, kActions[kFire]), 'F');
    ASSERT_EQ(log.lines().size(), 1u) << stored;
    EXPECT_EQ(log.lines()[0], "keys: Key Fire " + std::to_string(stored) + " is no key that can be bound, using F");
  }
}

TEST(KeyBindings, TheStoreKeysAreOurOwnAndNoneOfTheProgressKeys) {
  namespace progress = wildpath::keys;
  const std::set<std::string> game{progress::FirstPlay, progress::Sound,       progress::Music,     progress::Cash,
                                   progress::EquipeGun, progress::CurrentGun,  progress::LevelComp, progress::Level,
                                   progress::LevelNum,  progress::LevelNumber, progress::GameStart};
  std::set<std::string> ours;
  for (const Action& a : kActions) {
    const std::string key = storeKey(a);
    EXPECT_FALSE(game.contains(key) || key.starts_with("BuyGun_")) << key;
    ours.insert(key);
  }
  // The set drops duplicates, so two actions sharing a store key would leave it smaller than the
  // table.
  EXPECT_EQ(ours.size(), kActions.size()) << "one key an action";
}

}  // namespace
}  // namespace wildpath::keyboard
