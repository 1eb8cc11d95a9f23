/*
 * Drives a store scene through the same named operations its controls use, then checks both the
 * saved preferences and what the controls show. Tests that need cash, sound or an owned rifle
 * write those preferences before open(), which builds the scene and runs its starts. From there
 * BtnController pages, buys, equips or leaves, and YNButton and OKButton answer the dialogs. A
 * purchase takes two calls: Buy only raises the confirmation, and Yes moves the cash and the
 * ownership.
 */
#include <gtest/gtest.h>

#include "frontend/menu_fixture.h"
#include "state/prefs_keys.h"

namespace {

namespace keys = wildpath::keys;

class StoreTest : public ::testing::Test {
 protected:
  /// Open a store whose rifles carry these price labels (rifle 0 first).
  void open(const std::vector<std::string>& prices = {"0", "500", "1500"}) {
    // The engine keeps this builder and runs it at load time, so it holds its own copy of the
    // prices. The pointers in parts are null or stale until the load has run it.
    e.scenes().add("StoreScene", 1,
                   [this, prices](engine::Engine& en) { parts = wptest::buildStore(en, nullptr, prices, true); });
    e.scenes().add("Main", 0, [](engine::Engine& en) { en.createObject("Menu"); });
    ASSERT_TRUE(e.loadSceneNow("StoreScene"));
    e.runStarts();
  }
  /// Which of the three rifle states the visible controls tell.
  std::string shownState() {
    // Each state needs an exact combination of all four objects, with the lock shown only beside
    // Buy. A control left over from the previous rifle therefore gives "mixed" and fails the
    // comparison, where a check of one control would pass.
    const bool buy = parts.buy->activeSelf(), equip = parts.equip->activeSelf(),
               equipped = parts.equipped->activeSelf();
    if (buy && !equip && !equipped && parts.lock->activeSelf()) return "not owned";
    if (!buy && equip && !equipped && !parts.lock->activeSelf()) return "owned";
    if (!buy && !equip && equipped && !parts.lock->activeSelf()) return "equipped";
    return "mixed";
  }
  int pref(const std::string& key) { return e.prefs().getInt(key); }

  engine::Engine e;
  wptest::StoreParts parts;
};

TEST_F(StoreTest, FirstOpeningOwnsAndEquipsRifleZero) {
  e.prefs().setInt(keys::Cash, 500);
  open();
  // Nothing wrote this key before, so opening the store is what grants rifle 0.
  EXPECT_EQ(pref(keys::buyGun(0)), 1);
  EXPECT_EQ(shownState(), "equipped");
  EXPECT_EQ(parts.cash->text, "500");
  EXPECT_TRUE(parts.displays[0]->activeSelf());
  EXPECT_FALSE(parts.displays[1]->activeSelf());
  EXPECT_FLOAT_EQ(parts.power->value, 10.0f);
  EXPECT_FALSE(parts.prev->activeSelf());
  EXPECT_TRUE(parts.next->activeSelf());
  EXPECT_FALSE(parts.video->activeSelf());
  EXPECT_FALSE(parts.videoTwo->activeSelf());
  EXPECT_FALSE(parts.congo->enabled());
}

TEST_F(StoreTest, PagingShowsEachRifleInItsState) {
  // Owning rifle 2 but not rifle 1 lets one walk through the store meet all three states:
  // equipped, not owned, owned.
  e.prefs().setInt(keys::buyGun(2), 1);
  open();
  auto* s = parts.store;
  s->BtnController("Previous");  // at rifle 0: the page-turn sound only
  EXPECT_EQ(s->arrayIndexer, 0);
  EXPECT_EQ(parts.own->oneShotCount(), 0) << "no sound while \"Sound\" is missing";

  s->BtnController("Next");
  EXPECT_EQ(s->arrayIndexer, 1);
  EXPECT_EQ(shownState(), "not owned");
  EXPECT_EQ(s->gunPrice, 500);
  EXPECT_TRUE(parts.prices[1]->enabled());
  EXPECT_TRUE(parts.badges[1]->activeSelf());
  EXPECT_FALSE(parts.displays[0]->activeSelf());
  EXPECT_FLOAT_EQ(parts.power->value, 20.0f);
  EXPECT_TRUE(parts.prev->activeSelf());

  s->BtnController("Next");  // owned rifle 2 keeps the last price; the last rifle hides Next
  EXPECT_EQ(shownState(), "owned");
  EXPECT_EQ(s->gunPrice, 500);
  EXPECT_FALSE(parts.prices[2]->enabled());
  EXPECT_FALSE(parts.badges[2]->activeSelf());
  EXPECT_FALSE(parts.next->activeSelf());
  s->BtnController("Next");
  EXPECT_EQ(s->arrayIndexer, 2);
  EXPECT_FALSE(parts.next->activeSelf());

  s->BtnController("Equipe");  // equips rifle 2; rifle 0 then offers Equip
  // Equipping writes the rifle's index to both keys, and they have to agree.
  EXPECT_EQ(pref(keys::EquipeGun), 2);
  EXPECT_EQ(pref(keys::CurrentGun), 2);
  EXPECT_EQ(shownState(), "equipped");
  s->BtnController("Previous");
  s->BtnController("Previous");
  EXPECT_EQ(shownState(), "owned");
  s->BtnController("Anything");  // unknown names only refresh the arrows
  EXPECT_EQ(s->arrayIndexer, 0);
  EXPECT_FALSE(parts.prev->activeSelf());
}

TEST_F(StoreTest, BuyAtExactlyThePriceThenYes) {
  // Cash equal to the price is the edge case: 500 covers 500 and leaves 0.
  e.prefs().setInt(keys::Cash, 500);
  // One-shot sounds are counted below, and without this preference none would play.
  e.prefs().setInt(keys::Sound, 1);
  open();
  auto* s = parts.store;
  s->BtnController("Next");
  s->BtnController("Buy");
  EXPECT_TRUE(s->confirmation);
  EXPECT_TRUE(parts.confirm->activeSelf());
  EXPECT_FALSE(parts.nec->activeSelf());
  EXPECT_EQ(parts.confirmText->text, " $ 500");
  s->YNButton("Yes");
  EXPECT_EQ(pref(keys::Cash), 0);
  EXPECT_EQ(pref(keys::buyGun(1)), 1);
  EXPECT_EQ(parts.cash->text, "$ 0");
  EXPECT_EQ(shownState(), "owned") << "a purchase never equips";
  EXPECT_FALSE(parts.confirm->activeSelf());
  EXPECT_FALSE(parts.prices[1]->enabled());
  EXPECT_EQ(pref(keys::EquipeGun), 0);
  // Next, Buy and Yes each sounded once on the store's own source.
  EXPECT_EQ(parts.own->oneShotCount(), 3);
}

TEST_F(StoreTest, BuyShortOfThePriceOpensOnlyTheMessage) {
  // One short of the price, the closest amount that must be refused.
  e.prefs().setInt(keys::Cash, 499);
  open();
  auto* s = parts.store;
  s->BtnController("Next");
  s->BtnController("Buy");
  EXPECT_FALSE(s->confirmation);
  EXPECT_TRUE(parts.nec->activeSelf());
  EXPECT_FALSE(parts.confirm->activeSelf());
  s->OKButton();
  EXPECT_FALSE(parts.nec->activeSelf());
  s->YNButton("Yes");  // nothing was confirmed
  EXPECT_EQ(pref(keys::Cash), 499);
  EXPECT_EQ(pref(keys::buyGun(1)), 0);
  EXPECT_EQ(shownState(), "not owned");
}

TEST_F(StoreTest, NoClosesTheDialogWithoutBuying) {
  e.prefs().setInt(keys::Cash, 2000);
  open();
  auto* s = parts.store;
  s->BtnController("Next");
  s->BtnController("Buy");
  s->YNButton("No");
  EXPECT_FALSE(parts.confirm->activeSelf());
  EXPECT_EQ(pref(keys::Cash), 2000);
  EXPECT_EQ(pref(keys::buyGun(1)), 0);
}

TEST_F(StoreTest, EquipOnARifleNotOwnedWritesNothing) {
  open();
  parts.store->BtnController("Next");
  // Called by name, the operation runs although the Equip control is hidden, so the store itself
  // has to check ownership. Rifle 1 would have written 1 to both keys.
  parts.store->BtnController("Equipe");
  EXPECT_EQ(pref(keys::EquipeGun), 0);
  EXPECT_EQ(pref(keys::CurrentGun), 0);
}

TEST_F(StoreTest, UnreadablePriceIsNotSoldAtTheLastPrice) {
  // 5000 would cover the 500 remembered from rifle 1, so a refusal here can only come from the
  // label: one is not a number, the other is negative.
  e.prefs().setInt(keys::Cash, 5000);
  open({"0", "500", "SOON", "-100"});
  auto* s = parts.store;
  s->BtnController("Next");  // rifle 1 at 500
  for (int rifle : {2, 3}) {
    SCOPED_TRACE(rifle);
    s->BtnController("Next");
    EXPECT_EQ(shownState(), "not owned");
    s->BtnController("Buy");
    EXPECT_FALSE(s->confirmation);
    EXPECT_FALSE(parts.confirm->activeSelf());
    s->YNButton("Yes");
    EXPECT_EQ(pref(keys::buyGun(rifle)), 0);
  }
  EXPECT_EQ(pref(keys::Cash), 5000);
  // Two steps back from rifle 3 reach rifle 1, whose price must be read again after the two bad
  // labels.
  s->BtnController("Previous");
  s->BtnController("Previous");  // back on rifle 1: buyable again
  s->BtnController("Buy");
  EXPECT_TRUE(s->confirmation);
}

TEST_F(StoreTest, SingleRifleStoreHidesBothArrows) {
  // Index 0 is both the first and the last rifle, so both arrow limits apply at once.
  open({"0"});
  EXPECT_FALSE(parts.next->activeSelf());
  EXPECT_FALSE(parts.prev->activeSelf());
  parts.store->BtnController("Next");
  EXPECT_EQ(parts.store->arrayIndexer, 0);
  EXPECT_FALSE(parts.next->activeSelf());
}

TEST_F(StoreTest, BackLoadsMain) {
  open();
  parts.store->BtnController("Back");
  // Back only requests the scene; the switch happens when the pending load is applied.
  e.applyPendingLoad();
  EXPECT_EQ(e.activeSceneName(), "Main");
}

TEST_F(StoreTest, IdleRewardSequencePaysAndShowsTheMessage) {
  e.prefs().setInt(keys::Cash, 100);
  open();
  parts.store->adReward();
  // The reward adds 250 to the 100 already saved.
  EXPECT_EQ(pref(keys::Cash), 350);
  EXPECT_EQ(parts.cash->text, "350");
  EXPECT_TRUE(parts.congo->enabled());
  EXPECT_EQ(parts.congo->text, "Congratulations!! you got 250 $");
  // 125 frames are about 2.08 seconds, by which time the message must be hidden again.
  for (int i = 0; i < 125; ++i) e.step(1.0f / 60.0f);
  EXPECT_FALSE(parts.congo->enabled());
}

}  // namespace
