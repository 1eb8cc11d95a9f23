// The ad settings in one place: unit ids, the video-ad game id and the first scene's wait. Scenes
// may set the ids on AdInitialization and AdsManager; these are the defaults, and the ids a facade
// made on demand uses.
#pragma once

namespace wildpath::adsettings {

inline constexpr const char* BannerId = "wildpath-offline-banner";
inline constexpr const char* InterstitialId = "wildpath-offline-interstitial";
inline constexpr const char* VideoGameId = "wildpath-offline-video";
inline constexpr const char* NativeLargeId = "wildpath-offline-native-large";
inline constexpr const char* NativeLarge2Id = "wildpath-offline-native-large-2";
inline constexpr const char* NativeMediumId = "wildpath-offline-native-medium";
inline constexpr const char* NativeSmallId = "wildpath-offline-native-small";

/// Seconds the first scene waits for an interstitial before it hands over without one.
inline constexpr float SplashWaitSeconds = 5.0f;

}  // namespace wildpath::adsettings
