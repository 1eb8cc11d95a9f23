// The full-screen ads as laid out: the interstitial's close and the video's skip are pressed in
// areas of a finger's size on a phone, the skip waits its first seconds (a rewarded video's close
// does not), every other press is swallowed, and A or Enter press the control where it can be.
#include "presentation/full_screen_ad.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"
#include "presentation/overlays.h"

namespace {

using presentation::FullScreenAds;
using presentation::OverlayClick;

class FullScreenAd : public ::testing::Test {
 protected:
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) e.step(1.0f / 60.0f);
  }
  engine::Engine e;
  FullScreenAds ads;
  presentation::TextMetrics metrics;
  // 844 x 390 CSS pixels at 3 screen pixels each: 44 CSS pixels are 132 of the screen's.
  const int width = 2532, height = 1170;
  const float touch = 132.0f;
};

TEST_F(FullScreenAd, TheInterstitialsCloseIsPressedInAFingersSizedAreaAndTheRestIsSwallowed) {
  EXPECT_FALSE(ads.layOut(e, metrics, width, height, touch));
  auto& net = e.service<kit::AdNetwork>();
  net.initialize("b", "i");
  net.requestInterstitial();
  step(40);
  net.showInterstitial();
  ASSERT_TRUE(net.showingInterstitial());
  const auto ad = ads.layOut(e, metrics, width, height, touch);
  ASSERT_TRUE(ad);
  EXPECT_LT(ad->control.size().x, touch) << "the drawn close is smaller than a finger";
  EXPECT_GE(ad->controlArea.size().x, touch - 0.01f);
  EXPECT_GE(ad->controlArea.size().y, touch - 0.01f);
  EXPECT_TRUE(ad->controlArea.min.x >= 0 && ad->controlArea.max.y <= height);
  const glm::vec2 edge = ad->controlArea.min + glm::vec2(1.0f);
  EXPECT_FALSE(ad->control.contains(edge));
  EXPECT_EQ(presentation::clickOn(*ad, edge), OverlayClick::CloseInterstitial);
  EXPECT_EQ(presentation::clickOn(*ad, {10.0f, 10.0f}), OverlayClick::Swallowed);
  presentation::apply(e, presentation::pressOf(*ad));
  EXPECT_FALSE(net.showingInterstitial());
}

TEST_F(FullScreenAd, AVideosSkipWaitsItsFirstSecondsUnlessItIsTheRewardedOnesClose) {
  auto& video = e.service<kit::VideoAds>();
  video.initialize("g");
  step(40);
  for (bool rewarded : {false, true}) {
    SCOPED_TRACE(rewarded);
    video.show("rewardedVideo", {{}, rewarded});
    step();
    auto ad = ads.layOut(e, metrics, width, height, touch);
    ASSERT_TRUE(ad);
    EXPECT_GE(ad->controlArea.size().y, touch - 0.01f);
    EXPECT_EQ(ad->controlReady, rewarded);
    EXPECT_EQ(presentation::pressOf(*ad), rewarded ? OverlayClick::SkipVideo : OverlayClick::Swallowed);
    step(5 * 60 + 1);
    ad = ads.layOut(e, metrics, width, height, touch);
    EXPECT_TRUE(ad->controlReady) << "skippable after five seconds";
    EXPECT_EQ(presentation::clickOn(*ad, ad->controlArea.max - glm::vec2(1.0f)), OverlayClick::SkipVideo);
    presentation::apply(e, OverlayClick::SkipVideo);
    step(40);
    EXPECT_FALSE(ads.layOut(e, metrics, width, height, touch));
  }
}

}  // namespace
