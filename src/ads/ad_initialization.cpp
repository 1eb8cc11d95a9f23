/*
 * Brings up the ad network and then the video ads through the shared facade as soon as its
 * component is created, and registers the three ids as fields.
 */
#include "ads/ad_initialization.h"

#include "ads/ads_manager.h"

namespace wildpath {

void AdInitialization::onCreate() {
  engine().log().write("adsinitialization, awake");
  engine().setTimeScale(1.0f);
  AdsManager* ads = AdsManager::Instance(engine());
  ads->InitAdNetwork(BannerId, InterstitialId);
  // InitAdNetwork has already requested one interstitial, so this is the second request.
  ads->LoadInterstitial();
  ads->InitVideoAdd(videoid);
}

void AdInitialization::describe(engine::ClassBuilder<AdInitialization>& c) {
  c.field("BannerId", &AdInitialization::BannerId, "ad network unit for standard banners");
  c.field("InterstitialId", &AdInitialization::InterstitialId, "ad network unit for interstitials");
  c.field("videoid", &AdInitialization::videoid, "the game's id with the video-ad service");
}

}  // namespace wildpath
