/*
 * Simulates an ad network inside the engine's frame loop. Calls from the game are logged, change
 * the state at once and queue events rather than calling handlers directly. The frame callback,
 * tick, then finishes a due interstitial load and hands queued events to the handler of their
 * channel. An interstitial goes from requested to loaded to showing to closed, while banners go
 * straight into the overlay list. The call log shares its numbering with the video ads, so both
 * logs can be merged.
 */
#include "platform/kit/ad_network.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/kit/ad_call_order.h"
#include "platform/kit/video_ads.h"

namespace kit {

AdMoment AdMoment::now(engine::Engine& e) { return {e.time().frameCount, e.time().unscaledTime}; }
// Either clock moving on is enough. A moment taken in frame 10 at 5.0 s is not before frame 10 at
// 5.0 s, but it is before frame 11, or before a time of 5.02 s.
bool AdMoment::before(engine::Engine& e) const { return frame < e.time().frameCount || time < e.time().unscaledTime; }

namespace {
std::string sizeText(AdSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
}  // namespace

void recordAdCall(engine::Engine& engine, std::vector<AdCall>& calls, std::string text) {
  constexpr size_t kMaxCalls = 256;
  // At 256 entries the first one goes before the new one is added. The order numbers keep
  // counting, so a trimmed list still merges correctly.
  if (calls.size() >= kMaxCalls) calls.erase(calls.begin());
  calls.push_back({engine.service<AdCallOrder>().next(), std::move(text)});
}

std::vector<std::string> adCallTexts(std::vector<AdCall> calls) {
  std::vector<std::string> out;
  out.reserve(calls.size());
  for (AdCall& c : calls) out.push_back(std::move(c.text));
  return out;
}

// Empties both logs. The joined list holds one service's calls after the other's, so it is sorted
// by the shared count, whose numbers do not repeat within an engine.
std::vector<std::string> takeAdCalls(engine::Engine& engine) {
  std::vector<AdCall> all = engine.service<AdNetwork>().takeOrderedCalls();
  std::vector<AdCall> videos = engine.service<VideoAds>().takeOrderedCalls();
  all.insert(all.end(), videos.begin(), videos.end());
  std::sort(all.begin(), all.end(), [](const AdCall& a, const AdCall& b) { return a.order < b.order; });
  return adCallTexts(std::move(all));
}

const char* adPositionName(AdPosition p) {
  switch (p) {
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopCenter:
      return "TopCenter";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::MiddleLeft:
      return "MiddleLeft";
    case AdPosition::MiddleCenter:
      return "MiddleCenter";
    case AdPosition::MiddleRight:
      return "MiddleRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomCenter:
      return "BottomCenter";
    case AdPosition::BottomRight:
      return "BottomRight";
  }
  // Reached only by a value outside the enumerators.
  return "TopCenter";
}

AdRect adRect(const AdOverlay& o, int screenWidth, int screenHeight) {
  AdRect r;
  // A negative width spans the screen, and a size larger than the screen is cut down to it.
  r.width = o.size.width < 0 ? screenWidth : std::min(o.size.width, screenWidth);
  r.height = std::min(o.size.height, screenHeight);
  // Relies on AdPosition listing its values row by row, three to a row: BottomCenter is 7, so
  // column 1 and row 2. On a 1080 by 1920 screen a 320 by 50 banner there with a margin of 10 gets
  // x 380 and y 1860. Reordering the enum would move the banners.
  const int column = static_cast<int>(o.position) % 3;
  const int row = static_cast<int>(o.position) / 3;
  r.x = column == 0 ? 0 : column == 1 ? (screenWidth - r.width) / 2 : screenWidth - r.width;
  if (row == 0)
    r.y = o.marginY;
  else if (row == 1)
    r.y = (screenHeight - r.height) / 2 + o.marginY;
  else
    r.y = screenHeight - r.height - o.marginY;
  return r;
}

struct AdNetwork::Impl {
  struct Event {
    Channel channel;
    std::string name, message;
    AdMoment raised;  // delivered only in a later frame
  };
  std::string bannerUnit, interstitialUnit;
  // Never true together with loaded: a request is ignored while either is set, and tick clears
  // this one before setting the other.
  bool loading = false;
  bool loaded = false;
  double loadDoneAt = 0.0;
  AdMoment loadRequested;
  // Oldest first, so delivery can stop at the first event that is not yet due.
  std::deque<Event> events;
  mutable std::vector<AdCall> calls;
};

AdNetwork::AdNetwork(engine::Engine& engine)
    : impl_(std::make_unique<Impl>()), engine_(engine), frameHook_(engine_.addFrameCallback([this] { tick(); })) {}

// The callback captures this; left registered, it would call tick on a destroyed object.
AdNetwork::~AdNetwork() { engine_.removeFrameCallback(frameHook_); }

void AdNetwork::record(std::string call) const { recordAdCall(engine_, impl_->calls, std::move(call)); }

std::vector<AdCall> AdNetwork::takeOrderedCalls() { return std::exchange(impl_->calls, {}); }

std::vector<std::string> AdNetwork::takeCalls() { return adCallTexts(takeOrderedCalls()); }

void AdNetwork::post(Channel channel, std::string eventName, std::string message) {
  // With duplicateEvents at 2 the handler gets three in a row. The copies come first because the
  // last push moves the strings away.
  for (int i = 0; i < duplicateEvents; ++i)
    impl_->events.push_back({channel, eventName, message, AdMoment::now(engine_)});
  impl_->events.push_back({channel, std::move(eventName), std::move(message), AdMoment::now(engine_)});
}

void AdNetwork::initialize(const std::string& bannerUnit, const std::string& interstitialUnit) {
  record("AdNetwork.initialize " + bannerUnit + " " + interstitialUnit);
  impl_->bannerUnit = bannerUnit;
  impl_->interstitialUnit = interstitialUnit;
  initialized_ = true;
}

void AdNetwork::requestInterstitial() {
  record("AdNetwork.requestInterstitial");
  if (!initialized_) {
    post(Channel::Interstitial, kAdFailedToLoad, "not initialized");
    return;
  }
  // One interstitial at a time, as the real networks keep it: a request while one is loading or
  // waiting to be shown adds nothing.
  if (impl_->loading || impl_->loaded) return;
  // Allowed while another interstitial is on screen, since showing one clears loaded. The due time
  // is fixed here, so changing loadDelay later does not affect a load under way.
  impl_->loading = true;
  impl_->loadDoneAt = engine_.time().unscaledTime + loadDelay;
  impl_->loadRequested = AdMoment::now(engine_);
}

bool AdNetwork::interstitialLoading() const { return impl_->loading; }

bool AdNetwork::isInterstitialReady() const {
  // Without fill the network has nothing to give, whatever it fetched before.
  const bool ready = impl_->loaded && fill;
  // The question itself is logged with its answer, so asking every frame pushes older calls out of
  // the log.
  record(std::string("AdNetwork.isInterstitialReady ") + (ready ? "true" : "false"));
  return ready;
}

void AdNetwork::showInterstitial() {
  record("AdNetwork.showInterstitial");
  // A refused show raises no event and keeps the loaded ad for a later try. The video check keeps
  // an interstitial from opening over a video ad.
  if (!impl_->loaded || !fill || showing_ || engine_.service<VideoAds>().showingVideo()) return;
  impl_->loaded = false;  // an interstitial is shown once; the next one needs a new request
  showing_ = true;
  post(Channel::Interstitial, kAdOpened, impl_->interstitialUnit);
}

void AdNetwork::close() {
  // A close with nothing showing leaves no log entry, player action or event.
  if (!showing_) return;
  engine_.notePlayerAction({engine::PlayerAction::Kind::AdClose});
  record("AdNetwork.close");
  // Cleared at once, though the closed event waits for a later frame; by then its handler can show
  // another interstitial if one is loaded.
  showing_ = false;
  post(Channel::Interstitial, kAdClosed, impl_->interstitialUnit);
}

namespace {
// An overlay is identified by its instance name together with its native flag, so a banner and a
// native banner may share a name. Showing the same one again replaces it where it stands in the
// list.
void place(std::vector<AdOverlay>& overlays, AdOverlay o) {
  auto same = [&](const AdOverlay& x) { return x.native == o.native && x.instance == o.instance; };
  if (auto it = std::find_if(overlays.begin(), overlays.end(), same); it != overlays.end())
    *it = std::move(o);
  else
    overlays.push_back(std::move(o));
}
bool takeDown(std::vector<AdOverlay>& overlays, const std::string& instance, bool native) {
  return std::erase_if(overlays, [&](const AdOverlay& x) { return x.native == native && x.instance == instance; }) > 0;
}
}  // namespace

void AdNetwork::showBanner(AdSize size, AdPosition position, int marginY, const std::string& instance) {
  record("AdNetwork.showBanner " + instance + " " + sizeText(size) + " " + adPositionName(position) + " " +
         std::to_string(marginY));
  if (!initialized_) {
    post(Channel::Banner, kAdFailedToLoad, instance + ": not initialized");
    return;
  }
  // The overlay is listed at once and only the event waits. fill, loadDelay and loadErrorRate play
  // no part for banners.
  place(overlays_, {instance, impl_->bannerUnit, size, position, marginY, false});
  post(Channel::Banner, kAdLoaded, instance);
}

void AdNetwork::removeBanner(const std::string& instance) {
  record("AdNetwork.removeBanner " + instance);
  takeDown(overlays_, instance, false);
}

void AdNetwork::showNativeBanner(AdSize size, AdPosition position, int marginY, const std::string& unitId,
                                 const std::string& instance) {
  record("AdNetwork.showNativeBanner " + instance + " " + sizeText(size) + " " + adPositionName(position) + " " +
         std::to_string(marginY) + " " + unitId);
  if (!initialized_) {
    post(Channel::Native, kAdFailedToLoad, instance + ": not initialized");
    return;
  }
  place(overlays_, {instance, unitId, size, position, marginY, true});
  post(Channel::Native, kAdLoaded, instance);
}

void AdNetwork::removeNativeBanner(const std::string& instance) {
  record("AdNetwork.removeNativeBanner " + instance);
  takeDown(overlays_, instance, true);
}

// Loads are finished before events are delivered, but the event of a load finished here carries
// this frame's moment and so waits for a later one. For the same reason a load takes at least
// until the next frame, even with a loadDelay of 0.
void AdNetwork::tick() {
  // Loads run on unscaled time: the game asks for ads while it is frozen at time scale 0.
  if (impl_->loading && impl_->loadRequested.before(engine_) &&
      engine_.time().unscaledTime + 1e-6 >= impl_->loadDoneAt) {
    impl_->loading = false;
    // Drawn before fill is looked at, so switching fill does not change how many random numbers a
    // load uses.
    const bool error = loadErrorRate > 0.0f && engine_.random().value() < loadErrorRate;
    if (fill && !error) {
      impl_->loaded = true;
      post(Channel::Interstitial, kAdLoaded, impl_->interstitialUnit);
    } else {
      post(Channel::Interstitial, kAdFailedToLoad, fill ? "load error" : "no fill");
    }
  }
  // Deliver what was raised before this frame; handlers may raise more, which wait for the next.
  while (!impl_->events.empty() && impl_->events.front().raised.before(engine_)) {
    // Taken off the queue before its handler runs, as the handler may post to the same queue.
    Impl::Event e = std::move(impl_->events.front());
    impl_->events.pop_front();
    // The handler is looked up at delivery, so one set after the event was raised still receives
    // it. With none set, the event is dropped.
    const Handler& h = e.channel == Channel::Interstitial ? interstitialHandler_
                       : e.channel == Channel::Banner     ? bannerHandler_
                                                          : nativeHandler_;
    if (h) {
      Handler copy = h;  // the handler may replace itself
      copy(e.name, e.message);
    }
  }
}

}  // namespace kit
