/*
 * Simulates a video-ad service that runs on the engine's frame callback. One loaded video at a
 * time is spent by a show, and ending it, by finish, skip or the time limit in tick, starts the
 * next load. Results are not handed over on the spot: they wait in a queue until a tick at a later
 * moment delivers them. Requests and endings are also logged for takeCalls and takeOrderedCalls,
 * which drain the same list.
 */
#include "platform/kit/video_ads.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/kit/ad_network.h"

namespace kit {

namespace {
const char* resultName(ShowResult r) {
  switch (r) {
    case ShowResult::Failed:
      return "Failed";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Finished:
      return "Finished";
  }
  return "Failed";
}
}  // namespace

struct VideoAds::Impl {
  struct Pending {
    std::function<void(ShowResult)> callback;
    ShowResult result;
    AdMoment raised;  // delivered in a later frame
  };
  std::string gameId;
  bool loading = false;
  bool loaded = false;
  double loadDoneAt = 0.0;
  AdMoment loadStarted;
  double shownAt = 0.0;
  std::function<void(ShowResult)> callback;  // of the showing video
  std::deque<Pending> results;
  // Mutable because isReady is const and still logs its answer.
  mutable std::vector<AdCall> calls;
};

VideoAds::VideoAds(engine::Engine& engine)
    : impl_(std::make_unique<Impl>()), engine_(engine), frameHook_(engine_.addFrameCallback([this] { tick(); })) {}

// The hook's lambda holds this, so it must go before the object does.
VideoAds::~VideoAds() { engine_.removeFrameCallback(frameHook_); }

void VideoAds::record(std::string call) const { recordAdCall(engine_, impl_->calls, std::move(call)); }

std::vector<AdCall> VideoAds::takeOrderedCalls() { return std::exchange(impl_->calls, {}); }

std::vector<std::string> VideoAds::takeCalls() { return adCallTexts(takeOrderedCalls()); }

void VideoAds::initialize(const std::string& gameId) {
  record("VideoAds.initialize " + gameId);
  // A repeated call is logged but keeps the first game id and leaves the load state alone.
  if (initialized_) return;
  initialized_ = true;
  impl_->gameId = gameId;
  if (preloaded) {
    impl_->loaded = true;
    return;
  }
  impl_->loading = true;
  impl_->loadDoneAt = engine_.time().unscaledTime + loadDelay;
  impl_->loadStarted = AdMoment::now(engine_);
}

bool VideoAds::isReady() const {
  const bool ready = available();
  record(std::string("VideoAds.isReady ") + (ready ? "true" : "false"));
  return ready;
}

// Without fill the service has nothing to give, whatever it fetched before.
bool VideoAds::available() const { return initialized_ && impl_->loaded && fill && !showing_; }

void VideoAds::show() {
  record("VideoAds.show");
  // A refused default show is silent: it has no callback to tell, unlike the named one.
  if (!available() || engine_.service<AdNetwork>().showingInterstitial()) return;
  impl_->loaded = false;
  showing_ = true;
  placement_ = defaultPlacement;
  rewarded_ = false;
  impl_->shownAt = engine_.time().unscaledTime;
  impl_->callback = nullptr;
}

void VideoAds::show(const std::string& placement, ShowOptions options) {
  record("VideoAds.show " + placement);
  const bool known = std::find(placements.begin(), placements.end(), placement) != placements.end();
  if (!known || !available() || engine_.service<AdNetwork>().showingInterstitial()) {
    // Nothing is shown; a caller with a callback still hears how it went.
    if (options.resultCallback) queueResult(std::move(options.resultCallback), ShowResult::Failed);
    return;
  }
  impl_->loaded = false;
  showing_ = true;
  placement_ = placement;
  rewarded_ = options.rewarded;
  impl_->shownAt = engine_.time().unscaledTime;
  impl_->callback = std::move(options.resultCallback);
}

void VideoAds::finish() {
  if (showing_) end(ShowResult::Finished);
}

void VideoAds::skip() {
  if (!showing_) return;
  engine_.notePlayerAction({engine::PlayerAction::Kind::VideoSkip});
  end(ShowResult::Skipped);
}

void VideoAds::end(ShowResult result) {
  // Logged first, because the text needs the placement that is cleared below.
  record(std::string("VideoAds.end ") + placement_ + " " + resultName(result));
  showing_ = false;
  placement_.clear();
  if (impl_->callback) queueResult(std::move(impl_->callback), result);
  // A moved-from std::function has no specified content, so it is emptied explicitly.
  impl_->callback = nullptr;
  // The service fetches the next video as soon as one has played.
  impl_->loading = true;
  impl_->loadDoneAt = engine_.time().unscaledTime + loadDelay;
  impl_->loadStarted = AdMoment::now(engine_);
}

void VideoAds::queueResult(std::function<void(ShowResult)> callback, ShowResult result) {
  // With duplicateResults at 2 the callback is queued three times: two copies here, then the
  // original moved in last.
  for (int i = 0; i < duplicateResults; ++i) impl_->results.push_back({callback, result, AdMoment::now(engine_)});
  impl_->results.push_back({std::move(callback), result, AdMoment::now(engine_)});
}

void VideoAds::tick() {
  const double now = engine_.time().unscaledTime;
  // The tiny margin absorbs rounding in summed frame times. A video shown at 10 with length 15
  // ends on the first tick at 25.
  if (showing_ && videoLength > 0.0f && now + 1e-6 >= impl_->shownAt + videoLength) end(ShowResult::Finished);
  // The moment check holds a load back from finishing in the moment it began, even with a
  // loadDelay of 0.
  if (impl_->loading && impl_->loadStarted.before(engine_) && now + 1e-6 >= impl_->loadDoneAt) {
    impl_->loading = false;
    impl_->loaded = true;
  }
  while (!impl_->results.empty() && impl_->results.front().raised.before(engine_)) {
    // Taken off the queue before the call, since the callback may show another video and queue a
    // new result behind it.
    Impl::Pending p = std::move(impl_->results.front());
    impl_->results.pop_front();
    p.callback(p.result);
  }
}

}  // namespace kit
