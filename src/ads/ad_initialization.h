// Starts the ad services when the first scene loads: the plugin with its two units (and two
// interstitial requests), then the video-ad service.
#pragma once

#include <string>

#include "ads/ad_settings.h"
#include "platform/engine/script.h"

namespace wildpath {

class AdInitialization : public engine::Component {
  WP_COMPONENT(AdInitialization)
 public:
  /// Ad network unit for standard banners.
  std::string BannerId = adsettings::BannerId;
  /// Ad network unit for interstitials.
  std::string InterstitialId = adsettings::InterstitialId;
  /// The game's id with the video-ad service.
  std::string videoid = adsettings::VideoGameId;

  void onCreate() override;
  static void describe(engine::ClassBuilder<AdInitialization>& c);
};

}  // namespace wildpath
