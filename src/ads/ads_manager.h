// The ad facade: the one object every caller goes through for banners, interstitials and videos.
// It wraps the ad network plugin and the video-ad service, and fixes for every ad its kind, size,
// position, ad unit and instance name, so that callers only name an operation.
//
// One facade lives for the whole run: the first one created survives every scene load, and a
// later scene's own facade destroys itself on creation. Instance() finds it; where none exists yet
// (a scene loaded on its own by the driver or a test), Instance() makes one and starts the ad
// services with the configured ids, as the first scene would.
#pragma once

#include <string>

#include "platform/engine/script.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"

namespace wildpath {

class AdsManager : public engine::Component {
  WP_COMPONENT(AdsManager)
 public:
  /// Where the engine keeps its single facade (for its whole run).
  struct Slot {
    AdsManager* instance = nullptr;
  };
  /// The engine's single facade; empty until the first facade is created or looked up.
  static AdsManager*& _instance(engine::Engine& e) { return e.service<Slot>().instance; }
  /// The facade, found in the loaded scenes or made (with the ad services started) if none exists.
  static AdsManager* Instance(engine::Engine& engine);

  /// Video placement shown at pauses and mission ends.
  std::string zoneId = "rewardedVideo";
  /// Ad units of the native banners (scene configuration; the code never writes them).
  std::string nativeBannerIDLarge;
  std::string nativeBannerIDLarge2;
  std::string nativeBannerIDMedium;
  std::string nativeBannerIDSmall;

  AdsManager();

  void onCreate() override;
  void start() override;
  void onDestroy() override;

  // ---- start-up ----
  void InitAdNetwork(const std::string& bannerId, const std::string& interstitialId);
  void InitVideoAdd(const std::string& gameId);
  void LoadInterstitial();

  // ---- full-screen ads ----
  void ShowInterstitial();
  void ShowVideoAdd();
  void ShowVideoAddOrInterstitial();
  void HandleShowResult(kit::ShowResult result);

  // ---- plugin event handlers ----
  void onInterstitialEvent(const std::string& eventName, const std::string& msg);
  void onBannerEvent(const std::string& eventName, const std::string& msg);
  void onNativeBannerEvent(const std::string& eventName, const std::string& msg);
  void onRewardedVideoEvent(const std::string& eventName, const std::string& msg);

  // ---- standard banners, instance "defaultBanner" ----
  void ShowBannerAtBottom();
  void ShowBannerAtTop();
  void ShowSmartBannerAtBottom();
  void ShowSmartBannerAtTop();
  void HideBanner();

  // ---- native banners ----
  void nativeadd();
  void ShowNativeAdatTopcenterLarge();
  void ShownativeaddLargeTopLeft();
  void ShownativeaddLargeTopRight();
  void ShownativeaddLargeBottomLeft();
  void ShownativeaddLargeBottomRight();
  void ShownativeaddLargeMiddleLeft();
  void ShownativeaddLargeMiddleRight();
  void ShownativeaddmediumBottomLeft();
  void ShownativeaddsmallTopLeft();
  void ShownativeaddsmallTopCentre();
  void ShownativeaddsmallTopRight();
  void ShownativeaddsmallBottomLeft();
  void ShownativeaddsmallBottomCentre();
  void ShownativeaddsmallBottomRight();

  // ---- native banner removals ----
  void DestroyNativeLargeTopLeft();
  void DestroyNativeLargeTopRight();
  void DestroyNativeLargeBottomLeft();
  void DestroyNativeLargeBottomRight();
  void Nativeamediumdestroy();
  void DestroyNativeSmallTopLeft();
  void DestroyNativeSmallTopCentre();
  void DestroyNativeSmallTopRight();
  void DestroyNativeSmallBottomLeft();
  void DestroyNativeSmallBottomCentre();
  void DestroyNativeSmallBottomRight();
  void NativeaSmallcenterdestroy();
  void nativeadddestroy();

  static void describe(engine::ClassBuilder<AdsManager>& c);

 private:
  /// Drops a facade that belongs to another engine or has been destroyed.
  static void forgetStaleInstance(engine::Engine& engine);
  kit::AdNetwork& network();
  kit::VideoAds& videos();
  void showNative(kit::AdSize size, kit::AdPosition position, const std::string& unitId, const std::string& instance);
};

}  // namespace wildpath
