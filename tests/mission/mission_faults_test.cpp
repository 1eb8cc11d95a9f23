// The mission's writes under faults: the win writes the unlock and the payout in one transaction,
// so a crash between the two can neither open the next level without the reward nor pay without
// the unlock; a balance at the top of its range stops there instead of wrapping to a debt.
#include <gtest/gtest.h>

#include "mission_fixture.h"
#include "support/recording_prefs.h"

namespace wildpath::test {
namespace {

class PayoutTransactionTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    engine.setPreferences(&prefs);
  }
  void TearDown() override {
    engine.loadSceneNow("Main");  // the scene's teardown still reads the store
    engine.setPreferences(nullptr);
  }
  wptest::RecordingPrefs prefs;
};

TEST_F(PayoutTransactionTest, WinUnlocksAndPaysTogether) {
  prefs.setInt(keys::LevelComp, 2);
  prefs.setInt(keys::Cash, 500);
  startLevel(1);
  frames(1);
  prefs.writes.clear();
  gm().DeathCount(gm().totalTargets);
  frames(1);
  EXPECT_EQ(prefs.writes, (std::vector<std::string>{"Level_Comp in transaction 1", "Cash in transaction 1"}));
  EXPECT_EQ(prefs.depth, 0);
  EXPECT_EQ(prefs.getInt(keys::LevelComp), 3);
  EXPECT_EQ(prefs.getInt(keys::Cash), 650);
}

TEST_F(PayoutTransactionTest, PayoutAtTheTopOfTheRangeStopsThere) {
  prefs.setInt(keys::LevelComp, 2);
  prefs.setInt(keys::Cash, 2147483600);  // an edited store, or a very long career
  startLevel(1);
  frames(1);
  gm().CalculateCash(2147483647);
  gm().CalculateCash(20);  // hit cash past the top as well
  gm().DeathCount(gm().totalTargets);
  frames(1);
  EXPECT_EQ(gm().KilledCash, 2147483647);
  EXPECT_EQ(gm().TotalCash, 2147483647);
  EXPECT_EQ(prefs.getInt(keys::Cash), 2147483647);
}

}  // namespace
}  // namespace wildpath::test
