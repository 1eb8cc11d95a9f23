/*
 * Checks the two ways out of the first scene: an interstitial being closed, or the wait running
 * out when none arrives. Build index 1 becoming active marks the hand-over.
 */
#include "ads/splash_hand_over.h"

#include "ads_fixture.h"

namespace {

using adstest::AdsWorld;

TEST(SplashHandOverTest, ShowsTheInterstitialAsSoonAsReadyAndItsCloseHandsOver) {
  AdsWorld w(true);
  ASSERT_TRUE(w.engine.loadSceneNow(0));
  for (int i = 0; i < 120 && !w.net.showingInterstitial(); ++i) w.frames(1);
  ASSERT_TRUE(w.net.showingInterstitial());
  w.frames(600);  // the player looks at it for ten seconds: no hand-over behind the ad
  EXPECT_EQ(w.engine.activeSceneIndex(), 0);
  w.net.close();
  w.frames(2);
  EXPECT_EQ(w.engine.activeSceneIndex(), 1);
}

TEST(SplashHandOverTest, WithoutAnInterstitialItHandsOverAfterFiveSeconds) {
  AdsWorld w(true);
  w.net.fill = false;
  ASSERT_TRUE(w.engine.loadSceneNow(0));
  // 299 frames are about 4.98 s, just short of the limit; two more pass it.
  w.frames(299);  // the first frame starts the wait
  EXPECT_EQ(w.engine.activeSceneIndex(), 0);
  w.frames(2);
  EXPECT_EQ(w.engine.activeSceneIndex(), 1);
  EXPECT_TRUE(w.logged("No interstitial in time; handing over"));
  EXPECT_FALSE(w.net.showingInterstitial());
}

TEST(SplashHandOverTest, WaitRunsOnUnscaledTime) {
  AdsWorld w(true);
  w.net.fill = false;
  ASSERT_TRUE(w.engine.loadSceneNow(0));
  // Set after the load, because the start-up script puts the scale back to 1. The 310 frames are
  // about 5.2 s unscaled.
  w.engine.setTimeScale(0.0f);
  w.frames(310);
  EXPECT_EQ(w.engine.activeSceneIndex(), 1);
}

}  // namespace
