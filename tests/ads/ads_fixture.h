// A small build for the ad tests: a first scene (build index 0) carrying AdInitialization and a
// configured facade, a menu without one (1), a level scene with a facade of its own (2), and a
// last scene (3).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_initialization.h"
#include "ads/ads_manager.h"
#include "ads/splash_hand_over.h"
#include "platform/engine/script.h"

namespace adstest {

constexpr float kFrame = 1 / 60.0f;

/// One build: an engine with the four scenes. Table tests make one per case.
class AdsWorld {
 public:
  explicit AdsWorld(bool handOver = false) : withHandOver(handOver) {
    engine.scenes().add("Splash", 0, [this](engine::Engine& e) {
      // The start-up script comes first, so it looks the facade up before the facade's own
      // creation has run.
      auto* init = e.createObject("AdInitialization")->addComponent<wildpath::AdInitialization>();
      init->BannerId = "scene-banner";
      init->InterstitialId = "scene-inter";
      init->videoid = "scene-game";
      auto* ads = e.createObject("AdsManager")->addComponent<wildpath::AdsManager>();
      ads->nativeBannerIDSmall = "first-small";
      ads->nativeBannerIDLarge = "first-large";
      if (withHandOver) e.createObject("SplashHandOver")->addComponent<wildpath::SplashHandOver>();
    });
    engine.scenes().add("MainMenuLive", 1, [](engine::Engine& e) { e.createObject("Menu"); });
    engine.scenes().add("GamePlayAnimals", 2, [](engine::Engine& e) {
      e.createObject("AdsManager")->addComponent<wildpath::AdsManager>()->nativeBannerIDSmall = "newcomer-small";
    });
    engine.scenes().add("Credits", 3, [](engine::Engine& e) { e.createObject("Credits"); });
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  /// Load the first scene and wait until both services have an ad ready.
  void boot() {
    ASSERT_TRUE(engine.loadSceneNow(0));
    for (int i = 0; i < 120 && !(net.isInterstitialReady() && video.isReady()); ++i) frames(1);
    ASSERT_TRUE(net.isInterstitialReady());
    ASSERT_TRUE(video.isReady());
    net.takeCalls();
    video.takeCalls();
  }
  void load(int buildIndex) {
    ASSERT_TRUE(engine.loadSceneNow(buildIndex));
    frames(1);
  }
  wildpath::AdsManager& ads() { return *wildpath::AdsManager::Instance(engine); }
  bool logged(const std::string& line) {
    const auto& lines = engine.log().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static bool contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  bool withHandOver = false;
  engine::Engine engine;
  kit::AdNetwork& net = engine.service<kit::AdNetwork>();
  kit::VideoAds& video = engine.service<kit::VideoAds>();
};

class AdsTest : public ::testing::Test, public AdsWorld {};

}  // namespace adstest
