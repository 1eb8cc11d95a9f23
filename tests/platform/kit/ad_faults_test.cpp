// The offline ad services' fault settings: loads that fail although there is fill, and events and
// video results that arrive in bursts of duplicates. Off by default, and then they cost the game
// none of its random numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/script.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

struct Services {
  engine::Engine engine;
  kit::AdNetwork& net = engine.service<kit::AdNetwork>();
  kit::VideoAds& video = engine.service<kit::VideoAds>();
  std::vector<std::string> events;
  Services() {
    net.setInterstitialHandler([this](const std::string& e, const std::string& m) { events.push_back(e + " " + m); });
    net.initialize("banner", "inter");
    video.initialize("game");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
};

TEST(AdFaultsTest, LoadErrorsFailWithTheirOwnEventAndDrawRandomNumbersOnlyWhenSet) {
  for (float rate : {0.0f, 1.0f}) {
    SCOPED_TRACE(rate);
    Services s;
    engine::Random untouched(1);
    s.net.loadErrorRate = rate;
    s.net.requestInterstitial();
    s.frames(40);
    const bool failed = rate > 0.0f;
    EXPECT_EQ(s.net.isInterstitialReady(), !failed);
    EXPECT_EQ(s.events, (std::vector<std::string>{failed ? "onAdFailedToLoad load error" : "onAdLoaded inter"}));
    // The game's sequence of random numbers is its own unless a fault is asked for.
    EXPECT_EQ(s.engine.random().next() == untouched.next(), !failed);
  }
}

TEST(AdFaultsTest, DuplicatedEventsAndResultsArriveTogetherInOneLaterFrame) {
  Services s;
  s.net.duplicateEvents = 2;
  s.video.duplicateResults = 2;
  s.net.requestInterstitial();
  s.frames(40);
  s.events.clear();
  s.net.showInterstitial();
  s.net.close();
  std::vector<kit::ShowResult> results;
  s.frames(1);
  EXPECT_EQ(s.events, (std::vector<std::string>{"onAdOpened inter", "onAdOpened inter", "onAdOpened inter",
                                                "onAdClosed inter", "onAdClosed inter", "onAdClosed inter"}));
  kit::ShowOptions options;
  options.resultCallback = [&](kit::ShowResult r) { results.push_back(r); };
  s.frames(40);
  s.video.show("rewardedVideo", std::move(options));
  s.video.skip();
  EXPECT_TRUE(results.empty());
  s.frames(1);
  EXPECT_EQ(results, std::vector<kit::ShowResult>(3, kit::ShowResult::Skipped));
  EXPECT_FALSE(s.video.showingVideo());
}

}  // namespace
