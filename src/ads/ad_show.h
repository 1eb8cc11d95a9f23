// Facade operations for controls to bind to, and two scene jumps for testing the ad flow.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class AdShow : public engine::Component {
  WP_COMPONENT(AdShow)
 public:
  void ShowInterstitial();
  void LoadInterstitial();
  void ShowBanner();
  void HideBanner();
  void Shownative();
  void ShowVideo();
  /// Load the scene whose build index follows the loaded one's.
  void ShowNextLevel();
  /// Load the scene with build index 0.
  void Splash();

  static void describe(engine::ClassBuilder<AdShow>& c);
};

}  // namespace wildpath
