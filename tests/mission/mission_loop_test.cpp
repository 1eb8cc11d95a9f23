/*
 * Checks the mission loop from clock to outcome: each scene test loads a level, steps frames of a
 * sixtieth of a second, and then reads the texts, flags, panels and stored values. Kills, an empty
 * rifle and a spent clock are set directly and judged when the next frame runs, so a step has to
 * come between cause and check. The end panels open later, which is why tests run about another
 * second before looking at them. The loss flags are reached through the engine, not the scene's
 * controller.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mission_fixture.h"

namespace wildpath::test {
namespace {

// The fields are rounded separately and nothing carries over: a third field of 99 stays 99. A
// minus sign stands before the two padded digits, and a NaN shows as 00.
TEST(ClockFormat, RoundsEachFieldToTwoDigits) {
  struct Case {
    float m, s, third;
    const char* shown;
  } cases[] = {
      {1, 9, 1.6667f, "01:09:02"},
      {0, 0, 0, "00:00:00"},
      {0, 0, 99, "00:00:99"},
      {12, 5, 98.5f, "12:05:99"},  // halves round away from zero
      {9, 59, 0.49f, "09:59:00"},
      {-1, 59, 3, "-01:59:03"},
      {1e30f, -1e30f, 0, "1000000000:-1000000000:00"},  // past any clock (a driver's set), no overflow
      {std::nanf(""), 0, 0, "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(gameManager::formatClock(c.m, c.s, c.third), c.shown);
}

// Level 1 starts with 70 seconds. After one frame about 69.98 are left, shown as 1 minute 9 and
// not rounded back up to 1 minute 10.
TEST_F(MissionTest, ClockDropsToTheLowerSecondOnItsFirstFrame) {
  startLevel(1);
  frames(1);
  EXPECT_NEAR(gm().gameTime, 70.0f - kFrame, 1e-4f);
  EXPECT_EQ(text("Timer"), "01:09:02");
  run(10.0f);
  EXPECT_EQ(text("Timer").substr(0, 5), "00:59");
}

TEST_F(MissionTest, ThirdFieldWrapsAfter99AndNeverShows100) {
  startLevel(2);
  int wraps = 0;
  int last = -1;
  for (int i = 0; i < 240; ++i) {
    frames(1);
    const std::string shown = text("Timer");
    // The length has to hold first: the third field is read from index 6, after "MM:SS:".
    ASSERT_EQ(shown.size(), 8u) << shown;
    const int third = std::stoi(shown.substr(6));
    EXPECT_LE(third, 99);
    if (third < last) {
      ++wraps;
      EXPECT_EQ(third, 0) << "the excess past 99 is dropped";
    }
    last = third;
  }
  // 240 frames are four seconds, so three wraps leave room for where the first one falls.
  EXPECT_GE(wraps, 3);  // about once a second
}

// Time left of exactly zero still counts as playing. The frame after it takes the clock to minus a
// sixtieth, which ends the mission while the text stays at zero.
TEST_F(MissionTest, TimeOutComesBelowZeroNotAtZero) {
  startLevel(1);
  gm().gameTime = kFrame;  // exactly one frame left
  frames(1);
  ASSERT_EQ(gm().gameTime, 0.0f);
  EXPECT_FALSE(gameManager::timeOver(engine));
  EXPECT_NE(text("reasonTxt"), "Time Out");

  frames(1);
  EXPECT_TRUE(gameManager::timeOver(engine));
  EXPECT_TRUE(gameManager::gameOver(engine));
  EXPECT_FALSE(gm().isMissionCompleted);
  EXPECT_EQ(text("reasonTxt"), "Time Out");
  EXPECT_EQ(text("Timer"), "00:00:00");
  EXPECT_FALSE(active("btnUpgradeGun"));
}

// Time-out, empty rifle and completion in one frame: the earlier check wins, and a loss always
// beats a win.
TEST_F(MissionTest, EndChecksInOneFrameFollowTheirOrder) {
  struct Case {
    const char* name;
    bool timeRunsOut, rifleEmpty, targetReached;
    const char* reason;
    bool upgradeOffered;
  } cases[] = {
      {"time-out beats empty rifle", true, true, false, "Time Out", false},
      {"time-out beats win", true, false, true, "Time Out", false},
      {"empty rifle beats win", false, true, true, "Bullets End", true},
      {"all three", true, true, true, "Time Out", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one engine, and this flag belongs to the engine, so an earlier case's empty
    // rifle would otherwise end the next mission.
    UIController::BulletsCheck(engine) = false;
    engine.prefs().setInt(keys::LevelComp, 2);
    engine.prefs().setInt(keys::Cash, 0);
    startLevel(1);
    frames(1);
    // Half a frame of time is overdrawn by the next step, whatever the other two conditions are.
    if (c.timeRunsOut) gm().gameTime = kFrame / 2;
    if (c.rifleEmpty) UIController::BulletsCheck(engine) = true;
    if (c.targetReached) gm().DeathCount(5);
    frames(1);
    EXPECT_EQ(text("reasonTxt"), c.reason);
    EXPECT_EQ(active("btnUpgradeGun"), c.upgradeOffered);
    EXPECT_TRUE(gameManager::gameOver(engine));
    EXPECT_EQ(gm().isMissionCompleted, !c.timeRunsOut);  // set by the empty-rifle end only
    run(1.1f);
    EXPECT_TRUE(active("GameOverPanel"));
    EXPECT_FALSE(active("MissionCompletePanel"));
    // A win would have raised this to 3 and paid cash, so both values staying put shows that no
    // win slipped through.
    EXPECT_EQ(engine.prefs().getInt(keys::LevelComp), 2);
    EXPECT_EQ(cash(), 0);
  }
}

TEST_F(MissionTest, ReachingOrPassingTheTargetCompletesAtTheNextTick) {
  // The batches add up to 5, 6 and 7 against a target of 5: met exactly, passed by the last kill,
  // and passed in one go.
  const std::vector<std::vector<int>> killBatches = {{1, 1, 1, 1, 1}, {4, 2}, {7}};
  for (const auto& batches : killBatches) {
    SCOPED_TRACE(batches.size());
    startLevel(1);
    frames(1);
    int total = 0;
    for (int k : batches) {
      gm().DeathCount(k);
      total += k;
    }
    EXPECT_EQ(text("deathCounter"), std::to_string(total) + " / 5");
    EXPECT_FALSE(gm().isMissionCompleted) << "counted now, judged at the next tick";
    frames(1);
    EXPECT_TRUE(gm().isMissionCompleted);
    EXPECT_FALSE(gameManager::gameOver(engine));
    run(1.1f);
    EXPECT_TRUE(active("MissionCompletePanel"));
  }
}

TEST_F(MissionTest, KillsAfterALossRaiseTheCounterButChangeNoOutcome) {
  engine.prefs().setInt(keys::LevelComp, 2);
  startLevel(1);
  gm().gameTime = kFrame / 2;
  frames(1);
  ASSERT_TRUE(gameManager::gameOver(engine));
  gm().DeathCount(5);
  gm().DeathCount(1);
  EXPECT_EQ(text("deathCounter"), "6 / 5");
  run(3.0f);
  EXPECT_FALSE(active("MissionCompletePanel"));
  EXPECT_EQ(engine.prefs().getInt(keys::LevelComp), 2);
}

TEST_F(MissionTest, PauseHoldsTheClockWhileTheEndChecksRun) {
  startLevel(1);
  run(1.0f);
  const float left = gm().gameTime;
  const std::string shown = text("Timer");
  hud().Pause();
  run(5.0f);
  EXPECT_EQ(gm().gameTime, left);
  EXPECT_EQ(text("Timer"), shown);
  gm().DeathCount(5);
  frames(1);
  EXPECT_TRUE(gm().isMissionCompleted);
  EXPECT_EQ(cash(), 150);  // the win pays in its first frame, paused or not
}

TEST_F(MissionTest, SlowMotionSlowsTheClock) {
  startLevel(1);
  engine.setTimeScale(0.5f);
  run(2.0f);
  // Two real seconds at half speed take one second off the 70.
  EXPECT_NEAR(gm().gameTime, 69.0f, 0.02f);
}

// Calling this directly pays the 12 of hit cash at once and opens the panel later, but sets
// neither loss flag and gives no reason text.
TEST_F(MissionTest, MissionFailedStartsTheLossSequenceOnly) {
  startLevel(1);
  gm().CalculateCash(12);
  gm().MissionFailed();
  EXPECT_FALSE(gameManager::timeOver(engine));
  EXPECT_FALSE(gameManager::gameOver(engine));
  EXPECT_EQ(cash(), 12);
  run(1.1f);
  EXPECT_TRUE(active("GameOverPanel"));
  EXPECT_EQ(text("reasonTxt"), "");
}

}  // namespace
}  // namespace wildpath::test
