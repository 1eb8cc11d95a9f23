/*
 * Passes its ad operations on to the facade and its two scene jumps straight to the engine. The
 * facade is looked up anew on each call and never stored, so a bound control keeps working after
 * the facade is replaced, and the first call may create one.
 */
#include "ads/ad_show.h"

#include "ads/ads_manager.h"

namespace wildpath {

void AdShow::ShowInterstitial() { AdsManager::Instance(engine())->ShowInterstitial(); }
void AdShow::LoadInterstitial() { AdsManager::Instance(engine())->LoadInterstitial(); }
void AdShow::ShowBanner() { AdsManager::Instance(engine())->ShowBannerAtBottom(); }
void AdShow::HideBanner() { AdsManager::Instance(engine())->HideBanner(); }
void AdShow::Shownative() { AdsManager::Instance(engine())->nativeadd(); }
void AdShow::ShowVideo() { AdsManager::Instance(engine())->ShowVideoAdd(); }
// Counts from the scene active at the call: from build index 2 it asks for index 3.
void AdShow::ShowNextLevel() { engine().loadScene(engine().activeSceneIndex() + 1); }
void AdShow::Splash() { engine().loadScene(0); }

void AdShow::describe(engine::ClassBuilder<AdShow>& c) {
  c.op("ShowInterstitial", &AdShow::ShowInterstitial, "facade ShowInterstitial");
  c.op("LoadInterstitial", &AdShow::LoadInterstitial, "facade LoadInterstitial");
  c.op("ShowBanner", &AdShow::ShowBanner, "facade ShowBannerAtBottom");
  c.op("HideBanner", &AdShow::HideBanner, "facade HideBanner");
  c.op("Shownative", &AdShow::Shownative, "facade nativeadd");
  c.op("ShowVideo", &AdShow::ShowVideo, "facade ShowVideoAdd");
  c.op("ShowNextLevel", &AdShow::ShowNextLevel, "load the next build index");
  c.op("Splash", &AdShow::Splash, "load build index 0");
}

}  // namespace wildpath
