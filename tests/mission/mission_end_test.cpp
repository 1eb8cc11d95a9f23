/*
 * Plays missions to a win or a loss and checks the payout, the unlocking of levels and the timed
 * sequence of panels that follows. The money and the unlock counter are settled in the frame the
 * mission ends; the panels and the freeze come after waits in scaled time. Time checks therefore
 * sit in pairs, shortly before and shortly after each step.
 */
#include <gtest/gtest.h>

#include "mission_fixture.h"

namespace wildpath::test {
namespace {

class MissionEndTest : public MissionTest {
 protected:
  // Reports all targets in a single call, then runs the frame in which the mission notices and
  // starts the end sequence.
  void win() {
    gm().DeathCount(gm().totalTargets);
    frames(1);
  }
  // At time scale 0.5 a frame takes kFrame / 2 off the clock, still more than the quarter left
  // here.
  void loseByTime() {
    gm().gameTime = kFrame / 4;  // below 0 after one frame, also in slow motion
    frames(1);
  }
};

// A win pays the level's cash plus the hits: 150 + 46 = 196 for level 1. The counter rises only
// when it stands at exactly level + 1 before the win, so level 1 takes 2 to 3, while 3 stays 3 and
// a missing counter stays 0.
TEST_F(MissionEndTest, PayoutAndUnlockRule) {
  struct Case {
    const char* name;
    int level, compBefore, hitCash;
    bool won;
    int compAfter, paid;
  } cases[] = {
      {"highest level won unlocks the next", 1, 2, 46, true, 3, 196},
      {"replaying an earlier level", 1, 3, 0, true, 3, 150},
      {"level not unlocked", 3, 3, 0, true, 3, 300},
      {"level 10 as the highest", 10, 11, 5, true, 12, 605},
      {"missing unlock counter", 1, 0, 0, true, 0, 150},
      {"a loss pays the hits only", 1, 2, 46, false, 2, 46},
      {"a loss without hits", 2, 3, 0, false, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.prefs().setInt(keys::LevelComp, c.compBefore);
    engine.prefs().setInt(keys::Cash, 500);
    startLevel(c.level);
    frames(1);
    // Hit cash has to be booked before the mission ends, because the payout is made in that very
    // frame.
    gm().CalculateCash(c.hitCash);
    if (c.won)
      win();
    else
      loseByTime();
    // Paid in the frame the sequence starts, before any wait.
    EXPECT_EQ(engine.prefs().getInt(keys::LevelComp), c.compAfter);
    EXPECT_EQ(cash(), 500 + c.paid);
    // TotalCash is what this mission paid, not the player's balance.
    EXPECT_EQ(gm().TotalCash, c.paid);
    EXPECT_EQ(text("_TotalCash"), std::to_string(c.paid));
    EXPECT_EQ(text("_LevelCash"), std::to_string(gm().LevelCash));
    EXPECT_EQ(text("_KilledCash"), std::to_string(c.hitCash));
    EXPECT_EQ(text("_Targets"), std::to_string(gm().totalTargets));
    EXPECT_EQ(text("_Achieved"), std::to_string(gm().totalDeaths));
  }
}

TEST_F(MissionEndTest, ReplaysUnlockOnlyFromTheHighestLevel) {
  engine.prefs().setInt(keys::LevelComp, 2);
  for (int level : {1, 1, 2}) {
    startLevel(level);
    win();
  }
  // The first win on level 1 takes the counter from 2 to 3. The second finds 3 where it needs 2
  // and changes nothing. Level 2 needs 3 and makes it 4.
  EXPECT_EQ(engine.prefs().getInt(keys::LevelComp), 4);
}

TEST_F(MissionEndTest, WinSequenceShowsPanelsAfterOneSecondAndFreezesAfterTwoAndAHalf) {
  startLevel(1);
  win();
  fullScreenAdAsks();
  run(0.95f);
  EXPECT_FALSE(active("MissionCompletePanel"));
  EXPECT_TRUE(active("GameUI"));
  run(0.1f);
  EXPECT_TRUE(active("MissionCompletePanel"));
  EXPECT_TRUE(active("SummaryPanel"));
  EXPECT_FALSE(active("GameOverPanel"));
  for (const char* hidden : {"AsActionCam", "GameUI", "GunView"}) EXPECT_FALSE(active(hidden)) << hidden;
  EXPECT_FALSE(touchInput().enabled());
  EXPECT_FALSE(fpsController().enabled());
  // Brings the time since the win to about 2.45 seconds, just before the freeze. The ad is asked
  // for only with the freeze.
  run(1.4f);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_EQ(fullScreenAdAsks(), 0);
  run(0.1f);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  EXPECT_TRUE(logged("Tiiiiiiiiimmmmmmmmmmmeeeeeeeeeeeeeeeeeeeeeeeeeee0"));
  EXPECT_EQ(fullScreenAdAsks(), 1);
}

TEST_F(MissionEndTest, LossSequenceShowsPanelsAfterOneSecondAndFreezesAfterTwo) {
  startLevel(1);
  loseByTime();
  fullScreenAdAsks();
  run(0.95f);
  EXPECT_FALSE(active("GameOverPanel"));
  // The reason label stays off until the panels appear, even though the loss is already decided.
  EXPECT_FALSE(named("reasonTxt").getComponent<engine::Text>()->enabled());
  run(0.1f);
  EXPECT_TRUE(active("GameOverPanel"));
  EXPECT_TRUE(active("SummaryPanel"));
  EXPECT_TRUE(named("reasonTxt").getComponent<engine::Text>()->enabled());
  for (const char* hidden : {"AsActionCam", "GameUI", "GunView", "MissionCompletePanel"})
    EXPECT_FALSE(active(hidden)) << hidden;
  EXPECT_FALSE(touchInput().enabled());
  EXPECT_FALSE(fpsController().enabled());
  run(0.9f);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  run(0.1f);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  EXPECT_TRUE(logged("Ads run0"));
  EXPECT_EQ(fullScreenAdAsks(), 1);
}

TEST_F(MissionEndTest, EndSequenceWaitsCountScaledTime) {
  startLevel(1);
  win();
  run(0.5f);
  hud().Pause();
  run(3.0f);
  EXPECT_FALSE(active("MissionCompletePanel")) << "a pause holds the sequence";
  hud().Resume();
  // 0.5 seconds before the pause and 0.45 after it make 0.95; the three paused seconds do not
  // count.
  run(0.45f);
  EXPECT_FALSE(active("MissionCompletePanel"));
  run(0.1f);
  EXPECT_TRUE(active("MissionCompletePanel"));

  // Slow motion stretches the first wait in real time.
  startLevel(1);
  engine.setTimeScale(0.5f);
  loseByTime();
  // At half speed 1.9 real seconds are only 0.95 of scaled time; the 0.2 that follow bring it to
  // 1.05.
  run(1.9f);
  EXPECT_FALSE(active("GameOverPanel"));
  run(0.2f);
  EXPECT_TRUE(active("GameOverPanel"));
}

TEST_F(MissionEndTest, LeavingDuringTheFirstWaitKeepsThePayout) {
  engine.prefs().setInt(keys::Cash, 10);
  startLevel(1);
  gm().CalculateCash(20);
  win();
  hud().MainMenu();
  frames(1);
  ASSERT_EQ(engine.activeSceneName(), "MainMenuLive");
  // Longer than the whole win sequence, so a second payment from a sequence that outlived its
  // scene would show. The balance is 10 + 20 for hits + 150 for the level = 180.
  run(3.0f);
  EXPECT_EQ(cash(), 180);
}

}  // namespace
}  // namespace wildpath::test
