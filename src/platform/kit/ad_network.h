// The ad network plugin. The game has no network, so this is an offline network of our own that
// behaves as a real one does: interstitials load after a delay and may find no fill, banners are
// on-screen overlays the renderer draws. A real SDK adapter can take its place behind this class.
// Every event reaches its handler on the script thread, in a later frame than the call that
// caused it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace kit {

enum class AdPosition {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};
const char* adPositionName(AdPosition p);

/// Width × height in reference pixels; a width of -1 spans the screen (the smart size).
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
  static AdSize SmartBanner() { return {-1, 90}; }
};

/// An ad on screen, for the renderer and the driver.
struct AdOverlay {
  std::string instance;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::TopCenter;
  int marginY = 0;
  bool native = false;
};

/// Where an overlay sits on a screen of the given size, in pixels from the top left. The margin
/// pushes a top or middle banner down and a bottom banner up.
struct AdRect {
  int x = 0, y = 0, width = 0, height = 0;
};
AdRect adRect(const AdOverlay& overlay, int screenWidth, int screenHeight);

/// When an ad event was raised. Raised inside a frame it belongs to that frame; raised between
/// frames (the driver, a test) it belongs to the next one, which has a later unscaled time. Events
/// reach their handlers only in a frame the moment is before.
struct AdMoment {
  uint64_t frame = 0;
  double time = 0.0;
  static AdMoment now(engine::Engine& e);
  /// True in any frame after the one the moment belongs to.
  bool before(engine::Engine& e) const;
};

/// A call that reached the ad network or the video-ad service; `order` sorts the two lists into one.
struct AdCall {
  uint64_t order = 0;
  std::string text;
};
/// Add a call to a service's list, in its place among the engine's ad calls (AdCallOrder), dropping
/// the oldest past the last 256: nobody may be reading the list (a run without the driver).
void recordAdCall(engine::Engine& engine, std::vector<AdCall>& calls, std::string text);
/// The texts of the calls, in the list's order.
std::vector<std::string> adCallTexts(std::vector<AdCall> calls);

class AdNetwork {
 public:
  explicit AdNetwork(engine::Engine& engine);
  /// Removes its frame hook: the engine must still exist (it frees its services first).
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  /// Name of the event raised when the player closes a full-screen ad.
  static constexpr const char* kAdClosed = "onAdClosed";
  static constexpr const char* kAdLoaded = "onAdLoaded";
  static constexpr const char* kAdFailedToLoad = "onAdFailedToLoad";
  static constexpr const char* kAdOpened = "onAdOpened";

  using Handler = std::function<void(const std::string& eventName, const std::string& message)>;

  void initialize(const std::string& bannerUnit, const std::string& interstitialUnit);
  bool initialized() const { return initialized_; }
  /// Start loading an interstitial; returns at once.
  void requestInterstitial();
  bool isInterstitialReady() const;
  /// Show the loaded interstitial full screen (nothing when none is ready).
  void showInterstitial();
  void showBanner(AdSize size, AdPosition position, int marginY, const std::string& instance);
  void removeBanner(const std::string& instance);
  void showNativeBanner(AdSize size, AdPosition position, int marginY, const std::string& unitId,
                        const std::string& instance);
  void removeNativeBanner(const std::string& instance);
  void setInterstitialHandler(Handler h) { interstitialHandler_ = std::move(h); }
  void setBannerHandler(Handler h) { bannerHandler_ = std::move(h); }
  void setNativeBannerHandler(Handler h) { nativeHandler_ = std::move(h); }

  // ---- the offline network's behaviour (settings, driver, tests) ----
  /// Seconds (unscaled) an interstitial takes to load.
  float loadDelay = 0.5f;
  /// Whether the network has ads to give: without fill loads fail and nothing is ready.
  bool fill = true;
  /// Share of interstitial loads (0 to 1) that fail with a load error although there is fill,
  /// drawn from the engine's random numbers (no draw while it is 0).
  float loadErrorRate = 0.0f;
  /// Each event reaches its handler this many extra times, in the same burst (a network that
  /// repeats itself).
  int duplicateEvents = 0;
  /// True while a full-screen interstitial is up.
  bool showingInterstitial() const { return showing_; }
  /// True while an interstitial is being fetched.
  bool interstitialLoading() const;
  /// The player closes the full-screen ad.
  void close();
  const std::vector<AdOverlay>& overlays() const { return overlays_; }
  /// Calls that reached the network since the last take, one line each.
  std::vector<std::string> takeCalls();
  std::vector<AdCall> takeOrderedCalls();

 private:
  enum class Channel { Interstitial, Banner, Native };
  void record(std::string call) const;
  /// Queue an event for the handler of a channel; it is delivered in a later frame.
  void post(Channel channel, std::string eventName, std::string message);
  /// Once a frame: finish due loads, deliver due events.
  void tick();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  engine::Engine& engine_;
  int frameHook_ = 0;
  bool initialized_ = false;
  bool showing_ = false;
  std::vector<AdOverlay> overlays_;
  Handler interstitialHandler_, bannerHandler_, nativeHandler_;
};

/// Every call that reached the engine's ad network and video-ad service since the last take, in the
/// order they were made.
std::vector<std::string> takeAdCalls(engine::Engine& engine);

}  // namespace kit
