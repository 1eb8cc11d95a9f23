// The store's confirmation dialog leaves the arrows and the Buy control usable, and the cash can
// change while it is open: a Yes must still never take cash for a rifle it does not hand over.
// The rifle and its price are written in one transaction.
#include <gtest/gtest.h>

#include <functional>

#include "frontend/menu_fixture.h"
#include "state/prefs_keys.h"
#include "support/recording_prefs.h"

namespace {

namespace keys = wildpath::keys;

using wptest::RecordingPrefs;

// A store of three rifles priced 0, 500 and 1500, opened with 600 cash.
struct Store {
  RecordingPrefs prefs;  // outlives the engine, whose teardown may still write
  engine::Engine e;
  wptest::StoreParts parts;
  Store() {
    e.setPreferences(&prefs);
    prefs.setInt(keys::Cash, 600);
    e.scenes().add("StoreScene", 1, [this](engine::Engine& en) {
      parts = wptest::buildStore(en, nullptr, {"0", "500", "1500"}, true);
    });
    e.loadSceneNow("StoreScene");
    e.runStarts();
  }
};

TEST(StoreFaults, YesAfterTheOfferChangedTakesNothing) {
  struct Case {
    const char* what;
    std::function<void(wildpath::GunStore_manage&, engine::Preferences&)> meanwhile;
  };
  const Case cases[] = {
      {"paged back to the owned rifle 0", [](auto& s, auto&) { s.BtnController("Previous"); }},
      {"paged on to a rifle the cash does not cover", [](auto& s, auto&) { s.BtnController("Next"); }},
      {"the cash fell below the price", [](auto&, auto& p) { p.setInt(keys::Cash, 100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store st;
    auto& prefs = st.prefs;
    auto* s = st.parts.store;
    s->BtnController("Next");
    s->BtnController("Buy");
    ASSERT_TRUE(s->confirmation);
    c.meanwhile(*s, prefs);
    const int cash = prefs.getInt(keys::Cash);
    s->YNButton("Yes");
    EXPECT_EQ(prefs.getInt(keys::Cash), cash);
    EXPECT_EQ(prefs.getInt(keys::buyGun(1)), 0);
    EXPECT_EQ(prefs.getInt(keys::buyGun(2)), 0);
    EXPECT_FALSE(st.parts.confirm->activeSelf());
    EXPECT_FALSE(s->confirmation);
  }
}

TEST(StoreFaults, PurchaseWritesRifleAndCashInOneTransaction) {
  Store st;
  auto& prefs = st.prefs;
  auto* s = st.parts.store;
  s->BtnController("Next");
  s->BtnController("Buy");
  prefs.writes.clear();
  s->YNButton("Yes");
  EXPECT_EQ(prefs.writes, (std::vector<std::string>{"BuyGun_1 in transaction 1", "Cash in transaction 1"}));
  EXPECT_EQ(prefs.depth, 0);
  EXPECT_EQ(prefs.getInt(keys::Cash), 100);
  EXPECT_EQ(prefs.getInt(keys::buyGun(1)), 1);
}

}  // namespace
