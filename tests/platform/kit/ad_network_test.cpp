/*
 * Drives the offline ad network through an engine stepped by hand at 60 frames a second. The
 * fixture's handlers write each event, prefixed by ad kind, into one shared list, so a test makes
 * calls, steps frames and compares that list to see both which events came and in what order.
 * State changes show as soon as a call returns, while events wait for a later step, so tests that
 * load an ad first step one extra frame and clear the list before the part they check. The closing
 * tests need no fixture: one checks the pure placement arithmetic, the other uses two engines side
 * by side.
 */
#include "platform/kit/ad_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/script.h"
#include "platform/kit/ad_call_order.h"
#include "platform/kit/video_ads.h"

namespace {

using kit::AdNetwork;
using kit::AdPosition;
using kit::AdSize;

constexpr float kFrame = 1 / 60.0f;

class AdNetworkTest : public ::testing::Test {
 protected:
  // The prefixes i, b and n keep the three kinds apart in one list, which also preserves their
  // order relative to each other. The message argument is dropped, so tests here compare event
  // names only.
  void SetUp() override {
    net.setInterstitialHandler([this](const std::string& e, const std::string&) { events.push_back("i:" + e); });
    net.setBannerHandler([this](const std::string& e, const std::string&) { events.push_back("b:" + e); });
    net.setNativeBannerHandler([this](const std::string& e, const std::string&) { events.push_back("n:" + e); });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  // Steps until the interstitial is ready; fails the test after `limit` frames.
  void loadInterstitial(int limit = 120) {
    // Returns right after the step that completes the load, so onAdLoaded is still queued then. A
    // caller that compares events must step once more and clear the list first. The assertion ends
    // only this helper, not the calling test.
    net.requestInterstitial();
    for (int i = 0; i < limit && !net.isInterstitialReady(); ++i) engine.step(kFrame);
    ASSERT_TRUE(net.isInterstitialReady());
  }

  // The engine must be declared before net, whose initializer asks it for the service.
  engine::Engine engine;
  AdNetwork& net = engine.service<AdNetwork>();
  std::vector<std::string> events;
};

TEST_F(AdNetworkTest, InterstitialLoadsAfterItsDelayOnUnscaledTimeWhileTheGameIsFrozen) {
  net.initialize("banner", "inter");
  net.loadDelay = 0.5f;
  // With the time scale at 0 scaled time stands still, so the load can finish only if its delay
  // counts unscaled time.
  engine.setTimeScale(0.0f);
  net.requestInterstitial();
  frames(29);  // 0.483 s
  EXPECT_FALSE(net.isInterstitialReady());
  EXPECT_TRUE(net.interstitialLoading());
  frames(1);  // 0.5 s
  EXPECT_TRUE(net.isInterstitialReady());
  EXPECT_TRUE(events.empty()) << "the loaded event comes a frame after the load";
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"i:onAdLoaded"}));
}

TEST_F(AdNetworkTest, LoadWithoutFillFailsWithAnEventAndALaterRequestWithFillSucceeds) {
  net.initialize("banner", "inter");
  net.fill = false;
  net.requestInterstitial();
  frames(40);
  EXPECT_FALSE(net.isInterstitialReady());
  // The loading state must end on failure too, or the request below would be ignored as a
  // duplicate.
  EXPECT_FALSE(net.interstitialLoading());
  EXPECT_EQ(events, (std::vector<std::string>{"i:onAdFailedToLoad"}));

  net.fill = true;
  loadInterstitial();
}

TEST_F(AdNetworkTest, FillOffHidesALoadedInterstitialUntilFillReturns) {
  net.initialize("banner", "inter");
  loadInterstitial();
  // Readiness depends on fill at the moment of asking. The loaded ad is kept, and the show refused
  // meanwhile doesn't use it up, so it is ready again without a new request.
  net.fill = false;
  EXPECT_FALSE(net.isInterstitialReady());
  net.showInterstitial();
  EXPECT_FALSE(net.showingInterstitial());
  net.fill = true;
  EXPECT_TRUE(net.isInterstitialReady());
}

TEST_F(AdNetworkTest, RequestBeforeInitialisingFails) {
  net.requestInterstitial();
  // The request itself reports nothing; the failure arrives through the same event as a load
  // without fill.
  frames(40);
  EXPECT_FALSE(net.isInterstitialReady());
  EXPECT_EQ(events, (std::vector<std::string>{"i:onAdFailedToLoad"}));
}

TEST_F(AdNetworkTest, ShowConsumesTheInterstitialAndCloseRaisesAdClosedInALaterFrame) {
  net.initialize("banner", "inter");
  loadInterstitial();
  // Delivers the pending onAdLoaded, so that after the clear the list holds only what show and
  // close raise.
  frames(1);
  events.clear();

  net.showInterstitial();
  EXPECT_TRUE(net.showingInterstitial());
  EXPECT_FALSE(net.isInterstitialReady()) << "an interstitial is shown once";
  net.close();
  EXPECT_FALSE(net.showingInterstitial());
  EXPECT_TRUE(events.empty()) << "no event inside the call that caused it";
  // Both events were queued before this step, so a single frame delivers the two in the order they
  // were raised.
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"i:onAdOpened", "i:onAdClosed"}));

  net.close();  // nothing is up
  frames(2);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(AdNetworkTest, ARequestWhileOneIsLoadingOrLoadedAddsNothing) {
  net.initialize("banner", "inter");
  net.requestInterstitial();
  // The second request meets a load in progress, the third, after 40 frames, a loaded ad. Either
  // one starting its own load would add a second onAdLoaded.
  net.requestInterstitial();
  frames(40);
  net.requestInterstitial();
  frames(40);
  EXPECT_EQ(events, (std::vector<std::string>{"i:onAdLoaded"}));
}

// An event raised inside a frame (a script's update) is still delivered only in a later frame.
class CloseOnUpdate : public engine::Component {
  // Closes the showing interstitial from within a step, once. It writes its own marker after
  // close() returns, so an event delivered inside that call would stand before the marker in the
  // list.
  WP_COMPONENT(CloseOnUpdate)
 public:
  std::vector<std::string>* events = nullptr;
  bool closed = false;
  void update() override {
    auto& net = engine().service<AdNetwork>();
    if (!closed && net.showingInterstitial()) {
      net.close();
      closed = true;
      events->push_back("closed");
    }
  }
};

TEST_F(AdNetworkTest, EventRaisedDuringAFrameWaitsForTheNextFrame) {
  net.initialize("banner", "inter");
  loadInterstitial();
  frames(1);
  events.clear();
  net.showInterstitial();
  // The list pointer must be set before the next step, since update() writes through it.
  engine.createObject("closer")->addComponent<CloseOnUpdate>()->events = &events;
  // The marker precedes onAdOpened, so delivery follows the updates in this frame; even so, the
  // event raised during the update is held back for the next one.
  frames(1);
  // The opened event was raised before the frame; the closed one inside it.
  EXPECT_EQ(events, (std::vector<std::string>{"closed", "i:onAdOpened"}));
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"closed", "i:onAdOpened", "i:onAdClosed"}));
}

TEST_F(AdNetworkTest, NoFullScreenAdOverAnother) {
  net.initialize("banner", "inter");
  auto& video = engine.service<kit::VideoAds>();
  video.initialize("game");
  loadInterstitial();
  // Gives the video time to load as well, so that the refusal below is due to the video on screen.
  frames(40);
  ASSERT_TRUE(video.isReady());

  video.show();
  net.showInterstitial();
  EXPECT_FALSE(net.showingInterstitial());
  EXPECT_TRUE(net.isInterstitialReady()) << "the refused show keeps the interstitial";
  video.finish();
  net.showInterstitial();
  EXPECT_TRUE(net.showingInterstitial());
  net.showInterstitial();  // twice: still the one
  EXPECT_TRUE(net.showingInterstitial());
}

// Kind and instance name together form the key, so a plain and a native banner can both be called
// defaultBanner.
TEST_F(AdNetworkTest, BannersAreOverlaysKeyedByKindAndInstanceName) {
  net.initialize("banner-unit", "inter");
  net.showBanner(AdSize::Banner(), AdPosition::BottomCenter, 0, "defaultBanner");
  net.showNativeBanner({280, 80}, AdPosition::TopCenter, 0, "small-unit", "top");
  net.showNativeBanner({280, 250}, AdPosition::TopLeft, 0, "large-unit", "defaultBanner");
  ASSERT_EQ(net.overlays().size(), 3u);
  // showBanner takes no unit, so it uses the one given to initialize; native banners bring their
  // own.
  EXPECT_EQ(net.overlays()[0].unitId, "banner-unit");
  EXPECT_FALSE(net.overlays()[0].native);

  // A show under a name on screen replaces that banner, in place.
  net.showBanner(AdSize::SmartBanner(), AdPosition::TopCenter, 4, "defaultBanner");
  ASSERT_EQ(net.overlays().size(), 3u);
  EXPECT_EQ(net.overlays()[0].size.width, -1);
  EXPECT_EQ(net.overlays()[0].position, AdPosition::TopCenter);
  EXPECT_EQ(net.overlays()[0].marginY, 4);

  // Removal names one kind's instance; a name not on screen does nothing.
  net.removeNativeBanner("nowhere");
  // The name top belongs to a native banner, so removing a plain one by that name matches nothing.
  net.removeBanner("top");
  EXPECT_EQ(net.overlays().size(), 3u);
  net.removeBanner("defaultBanner");
  // Removing index 0 shifts the native banners down: top is now 0 and the native defaultBanner 1.
  ASSERT_EQ(net.overlays().size(), 2u);
  EXPECT_TRUE(net.overlays()[1].native) << "the native banner of the same name stays";
  EXPECT_EQ(net.overlays()[1].instance, "defaultBanner");

  EXPECT_TRUE(events.empty());
  frames(1);
  // The last entry comes from the replacing show, which counts as a load of its own; removals
  // raise nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"b:onAdLoaded", "n:onAdLoaded", "n:onAdLoaded", "b:onAdLoaded"}));
}

TEST_F(AdNetworkTest, BannerBeforeInitialisingStaysOffScreen) {
  net.showNativeBanner({280, 80}, AdPosition::TopCenter, 0, "unit", "top");
  EXPECT_TRUE(net.overlays().empty());
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"n:onAdFailedToLoad"}));
}

TEST_F(AdNetworkTest, CallsAreListedOnceEach) {
  net.initialize("b", "i");
  net.requestInterstitial();
  net.showNativeBanner({280, 80}, AdPosition::TopCenter, 0, "unit", "top");
  (void)net.isInterstitialReady();
  // Queries are logged too, with their answer: false here because no frame has run since the
  // request. Taking the calls empties the log.
  EXPECT_EQ(net.takeCalls(), (std::vector<std::string>{"AdNetwork.initialize b i", "AdNetwork.requestInterstitial",
                                                       "AdNetwork.showNativeBanner top 280x80 TopCenter 0 unit",
                                                       "AdNetwork.isInterstitialReady false"}));
  EXPECT_TRUE(net.takeCalls().empty());
}

// A copy would share the network's inner state and its frame hook, and free both twice.
static_assert(!std::is_copy_constructible_v<AdNetwork> && !std::is_copy_assignable_v<AdNetwork>);
static_assert(!std::is_copy_constructible_v<kit::VideoAds> && !std::is_copy_assignable_v<kit::VideoAds>);

// The freed network removes its frame hook (under the sanitizers a hook left behind reads freed memory).
TEST_F(AdNetworkTest, ReplacedServiceWithPendingEventsIsNeverCalledBack) {
  net.initialize("b", "i");
  net.requestInterstitial();
  // From here on net refers to the freed network, so the rest of the test must not use it. The
  // replacement has no handlers set, so an entry in the list could come only from the old one.
  engine.setService(std::make_shared<AdNetwork>(engine));  // frees the first network
  frames(40);                                              // its frame hook must not touch the freed one
  EXPECT_TRUE(events.empty());
}

TEST(AdRectTest, PlacesEachOfTheNinePositions) {
  struct Case {
    AdPosition position;
    int marginY;
    kit::AdRect expected;
  };
  // On a 1920 by 1080 screen a 280 by 80 ad is centred at x = (1920 - 280) / 2 = 820 and y = (1080
  // - 80) / 2 = 500, and its far edges give x = 1640 and y = 1000. The margin moves it inward from
  // its edge: 10 gives y = 10 at the top and 990 at the bottom.
  const Case cases[] = {
      {AdPosition::TopLeft, 0, {0, 0, 280, 80}},           {AdPosition::TopCenter, 10, {820, 10, 280, 80}},
      {AdPosition::TopRight, 0, {1640, 0, 280, 80}},       {AdPosition::MiddleLeft, 0, {0, 500, 280, 80}},
      {AdPosition::MiddleCenter, 0, {820, 500, 280, 80}},  {AdPosition::MiddleRight, 0, {1640, 500, 280, 80}},
      {AdPosition::BottomLeft, 0, {0, 1000, 280, 80}},     {AdPosition::BottomCenter, 10, {820, 990, 280, 80}},
      {AdPosition::BottomRight, 0, {1640, 1000, 280, 80}},
  };
  for (const Case& c : cases) {
    kit::AdOverlay o{"x", "u", {280, 80}, c.position, c.marginY, true};
    kit::AdRect r = kit::adRect(o, 1920, 1080);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.width, r.height}),
              (std::vector<int>{c.expected.x, c.expected.y, c.expected.width, c.expected.height}))
        << kit::adPositionName(c.position);
  }
  // A smart banner's width of -1 stands for the full screen width, hence x = 0 and 800 wide. At
  // the bottom without a margin, y = 510 leaves 600 - 510 = 90 for its height.
  kit::AdOverlay smart{"s", "u", AdSize::SmartBanner(), AdPosition::BottomCenter, 0, false};
  kit::AdRect r = kit::adRect(smart, 800, 600);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.width, 800);
  EXPECT_EQ(r.y, 510);
}

}  // namespace

namespace {

// Each engine counts its own ad calls: the two services' calls read as one list in the order they
// were made, whatever another engine (a replay being watched) calls meanwhile.
TEST(AdCallsTest, EachEngineKeepsItsOwnOrderOfCalls) {
  engine::Engine a, b;
  a.service<kit::VideoAds>().initialize("game-a");
  b.service<AdNetwork>().initialize("banner-b", "inter-b");
  a.service<AdNetwork>().initialize("banner-a", "inter-a");
  b.service<kit::VideoAds>().initialize("game-b");
  a.service<AdNetwork>().requestInterstitial();
  const std::vector<std::string> calls = kit::takeAdCalls(a);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NE(calls[0].find("game-a"), std::string::npos) << calls[0];
  EXPECT_NE(calls[1].find("banner-a"), std::string::npos) << calls[1];
  // Engine a made three calls, numbered 1 to 3 across both services, so 4 comes next, and taking
  // the list didn't restart the count. Engine b made two in between, so its next is 3.
  EXPECT_EQ(a.service<kit::AdCallOrder>().next(), 4u);
  EXPECT_EQ(b.service<kit::AdCallOrder>().next(), 3u);
}

}  // namespace
