/*
 * Drives the video service of a hand-stepped engine and checks when it is ready, what it refuses
 * to show and how a show ends. Time passes only where a test steps frames of a sixtieth of a
 * second. A typical test initialises the service, shows a placement, then ends the video or lets
 * it run out. The outcome reaches a results list through a callback that runs in a later frame, so
 * a check for an outcome comes after a further step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/script.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"

namespace {

using kit::ShowResult;
using kit::VideoAds;

constexpr float kFrame = 1 / 60.0f;

class VideoAdsTest : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  // A failed ASSERT in here returns from this helper only; the calling test goes on.
  void initializeAndWait() {
    video.initialize("game");
    frames(40);
    ASSERT_TRUE(video.isReady());
  }
  // The callback keeps a reference, so the vector has to outlive each frame in which the result
  // can arrive.
  kit::ShowOptions recordInto(std::vector<ShowResult>& results) {
    kit::ShowOptions o;
    o.resultCallback = [&results](ShowResult r) { results.push_back(r); };
    return o;
  }

  engine::Engine engine;
  VideoAds& video = engine.service<VideoAds>();
  std::vector<ShowResult> results;
};

TEST_F(VideoAdsTest, ReadyOnlyOnceInitialisedAndLoadedEvenWhileFrozen) {
  EXPECT_FALSE(video.isInitialized());
  EXPECT_FALSE(video.isReady());
  engine.setTimeScale(0.0f);
  // Without a kept video, loading takes frames. It still completes at time scale zero, so it does
  // not run on scaled time.
  video.preloaded = false;
  video.initialize("game");
  EXPECT_TRUE(video.isInitialized());
  EXPECT_FALSE(video.isReady());
  frames(30);
  EXPECT_TRUE(video.isReady());
  video.fill = false;
  EXPECT_FALSE(video.isReady());
}

TEST_F(VideoAdsTest, AKeptVideoIsReadyAsSoonAsTheServiceStarts) {
  video.initialize("game");
  EXPECT_TRUE(video.isReady());
}

TEST_F(VideoAdsTest, NamedPlacementEndsWithItsResultInALaterFrame) {
  struct Case {
    const char* name;
    bool watched;
    ShowResult expected;
  };
  const Case cases[] = {{"finish", true, ShowResult::Finished}, {"skip", false, ShowResult::Skipped}};
  initializeAndWait();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results.clear();
    frames(40);  // the next video loads after the last one
    ASSERT_TRUE(video.isReady());
    video.show("rewardedVideo", recordInto(results));
    EXPECT_TRUE(video.showingVideo());
    EXPECT_EQ(video.showingPlacement(), "rewardedVideo");
    EXPECT_FALSE(video.isReady()) << "nothing to show while a video is up";
    if (c.watched)
      video.finish();
    else
      video.skip();
    EXPECT_FALSE(video.showingVideo());
    EXPECT_TRUE(results.empty()) << "never inside the call";
    frames(1);
    EXPECT_EQ(results, (std::vector<ShowResult>{c.expected}));
  }
}

TEST_F(VideoAdsTest, PlacementThatCannotBeShownReportsFailed) {
  struct Case {
    const char* name;
    bool initialise;
    bool fill;
    const char* placement;
  };
  const Case cases[] = {
      {"not initialised", false, true, "rewardedVideo"},
      {"no fill", true, false, "rewardedVideo"},
      {"unknown placement", true, true, "bonusVideo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case keeps the service's state from carrying over into the next one.
    engine::Engine e;
    VideoAds& v = e.service<VideoAds>();
    if (c.initialise) v.initialize("game");
    for (int i = 0; i < 40; ++i) e.step(kFrame);
    v.fill = c.fill;
    std::vector<ShowResult> got;
    v.show(c.placement, recordInto(got));
    EXPECT_FALSE(v.showingVideo());
    EXPECT_TRUE(got.empty());
    e.step(kFrame);
    EXPECT_EQ(got, (std::vector<ShowResult>{ShowResult::Failed}));
  }
}

TEST_F(VideoAdsTest, VideoFinishesByItselfAfterItsLength) {
  initializeAndWait();
  video.videoLength = 1.0f;
  video.show("video", recordInto(results));
  // One second is 60 frames: still up after 59, gone by 61. Leaving out the exact frame keeps the
  // rounding of summed sixtieths from deciding the test.
  frames(59);
  EXPECT_TRUE(video.showingVideo());
  frames(2);
  EXPECT_FALSE(video.showingVideo());
  frames(1);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished}));
}

TEST_F(VideoAdsTest, DefaultPlacementShowHasNoCallbackAndRefusesAnInterstitialOnScreen) {
  auto& net = engine.service<kit::AdNetwork>();
  net.initialize("b", "i");
  // Requested before the wait, so the same 40 frames serve both the interstitial and the video.
  net.requestInterstitial();
  initializeAndWait();

  net.showInterstitial();
  ASSERT_TRUE(net.showingInterstitial());
  video.show();
  EXPECT_FALSE(video.showingVideo());
  video.show("rewardedVideo", recordInto(results));
  EXPECT_FALSE(video.showingVideo());
  net.close();
  frames(1);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));

  video.show();
  EXPECT_TRUE(video.showingVideo());
  EXPECT_EQ(video.showingPlacement(), "video");
  video.finish();
  frames(1);
  // The plain show passes no callback, so neither its refusal nor its finish adds to the one
  // Failed.
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(VideoAdsTest, ReplacedServiceWithAPendingResultIsNeverCalledBack) {
  video.initialize("game");
  video.show("rewardedVideo", recordInto(results));
  video.skip();
  // The fixture's video reference must not be used after this, as its object is gone.
  engine.setService(std::make_shared<VideoAds>(engine));  // frees the first service and its hook
  frames(40);
  EXPECT_TRUE(results.empty());
}

}  // namespace
