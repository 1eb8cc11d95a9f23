// The video-ad service, offline like the ad network: videos are ready when filled, play full
// screen, and report Failed, Skipped or Finished on the script thread in a later frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace kit {

struct AdCall;  // ad_network.h

enum class ShowResult { Failed, Skipped, Finished };
/// How many results there are (the registry takes no integer beyond them).
constexpr int enumCount(ShowResult) { return 3; }

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
  /// The game pays when this showing is watched to the end (the player is told of a reward).
  bool rewarded = false;
};

class VideoAds {
 public:
  explicit VideoAds(engine::Engine& engine);
  /// Removes its frame hook: the engine must still exist (it frees its services first).
  ~VideoAds();
  VideoAds(const VideoAds&) = delete;
  VideoAds& operator=(const VideoAds&) = delete;

  bool isInitialized() const { return initialized_; }
  void initialize(const std::string& gameId);
  /// Ready for the default placement.
  bool isReady() const;
  /// Show the default placement.
  void show();
  /// Show a named placement; the callback gets the result. A placement that cannot be shown
  /// reports Failed.
  void show(const std::string& placement, ShowOptions options);

  // ---- the offline service's behaviour (settings, driver, tests) ----
  /// Whether the service has videos to give; without fill nothing is ready.
  bool fill = true;
  /// Seconds (unscaled) the service takes to have a video ready, after initialising and after each
  /// video.
  float loadDelay = 0.5f;
  /// A video is kept from the last run, so one is ready as soon as the service starts (the menu
  /// offers its rewarded video without asking first).
  bool preloaded = true;
  /// The placement show() and isReady() mean.
  std::string defaultPlacement = "video";
  /// Placements it knows.
  std::vector<std::string> placements{"video", "rewardedVideo"};
  /// Seconds a video lasts before it finishes by itself (0: it never ends without the driver).
  float videoLength = 15.0f;
  /// Each result reaches its callback this many extra times, in the same burst (a service that
  /// repeats itself).
  int duplicateResults = 0;
  bool showingVideo() const { return showing_; }
  const std::string& showingPlacement() const { return placement_; }
  /// Whether the showing video pays a reward when watched to the end.
  bool showingRewarded() const { return showing_ && rewarded_; }
  /// The showing video ends: watched to the end, or skipped.
  void finish();
  void skip();
  std::vector<std::string> takeCalls();
  std::vector<AdCall> takeOrderedCalls();

 private:
  void record(std::string call) const;
  bool available() const;
  /// End the showing video and queue its result for a later frame.
  void end(ShowResult result);
  /// Queue a result for a later frame (with its duplicates).
  void queueResult(std::function<void(ShowResult)> callback, ShowResult result);
  void tick();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  engine::Engine& engine_;
  int frameHook_ = 0;
  bool initialized_ = false;
  bool showing_ = false;
  std::string placement_;
  bool rewarded_ = false;
};

}  // namespace kit
