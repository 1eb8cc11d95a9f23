/*
 * Polls the ad network each frame until shown or handedOver is set; either one ends the polling
 * for good.
 */
#include "ads/splash_hand_over.h"

#include "ads/ads_manager.h"

namespace wildpath {

void SplashHandOver::start() { startedAt_ = engine().time().unscaledTime; }

void SplashHandOver::update() {
  if (shown || handedOver) return;
  kit::AdNetwork& network = engine().service<kit::AdNetwork>();
  if (network.isInterstitialReady()) {
    AdsManager::Instance(engine())->ShowInterstitial();
    // The network is asked whether the ad really came up: if it did not, the timeout below still
    // counts and the next frame tries again.
    shown = network.showingInterstitial();
    if (shown) return;
  }
  // Unscaled: the wait must end even if something froze the game.
  if (engine().time().unscaledTime - startedAt_ + 1e-6 >= waitSeconds) {
    handedOver = true;
    engine().log().write("No interstitial in time; handing over");
    engine().loadScene(nextBuildIndex);
  }
}

void SplashHandOver::describe(engine::ClassBuilder<SplashHandOver>& c) {
  c.field("waitSeconds", &SplashHandOver::waitSeconds, "seconds to wait for an interstitial");
  c.field("nextBuildIndex", &SplashHandOver::nextBuildIndex, "build index loaded without an ad");
  c.field("shown", &SplashHandOver::shown, "an interstitial is up; its close hands over");
  c.field("handedOver", &SplashHandOver::handedOver, "handed over without an ad");
}

}  // namespace wildpath
