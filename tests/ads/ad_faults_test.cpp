// The first scene under a faulty ad network: whatever the network does, the player reaches the
// menu, exactly once, with no full-screen ad left behind.
#include <gtest/gtest.h>

#include <functional>

#include "ads/ad_initialization.h"
#include "ads/ads_manager.h"
#include "ads/splash_hand_over.h"
#include "platform/engine/script.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

TEST(AdFaultsTest, FirstSceneHandsOverOnceWhateverTheNetworkDoes) {
  struct Case {
    const char* what;
    std::function<void(kit::AdNetwork&)> fault;
    int closeAfterFrames;  // when the player closes an interstitial that is up (-1: never shown)
    int latestFrame;       // the menu must be up by then
  } cases[] = {
      {"no fill", [](kit::AdNetwork& n) { n.fill = false; }, -1, 302},
      {"every load fails", [](kit::AdNetwork& n) { n.loadErrorRate = 1.0f; }, -1, 302},
      {"events in bursts of three", [](kit::AdNetwork& n) { n.duplicateEvents = 2; }, 1, 60},
      {"a load slower than the wait", [](kit::AdNetwork& n) { n.loadDelay = 30.0f; }, -1, 302},
      {"an ad the player leaves up for a minute", [](kit::AdNetwork&) {}, 3600, 3700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine e;
    int menuLoads = 0;
    e.scenes().add("Splash", 0, [](engine::Engine& en) {
      en.createObject("AdsManager")->addComponent<wildpath::AdsManager>();
      auto* init = en.createObject("AdInitialization");
      init->addComponent<wildpath::AdInitialization>();
      init->addComponent<wildpath::SplashHandOver>();
    });
    e.scenes().add("MainMenuLive", 1, [&](engine::Engine& en) {
      ++menuLoads;
      en.createObject("Menu");
    });
    kit::AdNetwork& net = e.service<kit::AdNetwork>();
    c.fault(net);
    ASSERT_TRUE(e.loadSceneNow(0));
    int shownFor = 0, reachedAt = -1;
    for (int f = 0; f < 4000; ++f) {
      e.step(kFrame);
      if (net.showingInterstitial() && ++shownFor > c.closeAfterFrames) net.close();
      if (reachedAt < 0 && e.activeSceneIndex() == 1) reachedAt = f;
    }
    EXPECT_EQ(c.closeAfterFrames < 0, shownFor == 0);
    ASSERT_GE(reachedAt, 0);
    EXPECT_LE(reachedAt, c.latestFrame);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_FALSE(net.showingInterstitial());
  }
}

}  // namespace
