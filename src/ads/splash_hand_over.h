// The first scene's hand-over. The facade moves on to build index 1 when an interstitial closes in
// build index 0, so the first scene must show one: this shows the interstitial as soon as one is
// ready, and when none is ready within waitSeconds it loads build index 1 without one, so that a
// player without fill is not left on the first scene for ever.
#pragma once

#include "ads/ad_settings.h"
#include "platform/engine/script.h"

namespace wildpath {

class SplashHandOver : public engine::Component {
  WP_COMPONENT(SplashHandOver)
 public:
  /// Seconds (unscaled) to wait for an interstitial before handing over without one.
  float waitSeconds = adsettings::SplashWaitSeconds;
  /// Build index loaded without an ad.
  int nextBuildIndex = 1;
  /// An interstitial has been put on screen; its close hands over.
  bool shown = false;
  /// The scene was handed over without an ad.
  bool handedOver = false;

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<SplashHandOver>& c);

 private:
  double startedAt_ = 0.0;
};

}  // namespace wildpath
