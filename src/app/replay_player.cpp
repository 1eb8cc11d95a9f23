/*
 * Brings an engine to the state a recording began in, then feeds it the recorded actions and input
 * frame by frame. playFrame applies the actions, sets the input and calls the caller's step; the
 * engine's frame callback then runs check, which compares the recorded digest with the live state.
 * Both find the current frame through next_, so it moves on only after the step. The first
 * mismatch or failed action fills divergence_, and from then on playFrame does nothing.
 */
#include "app/replay_player.h"

#include <cmath>

#include "app/replay_digest.h"
#include "platform/engine/registry.h"
#include "platform/engine/ui.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"

namespace wildpath {

ReplayPlayer::ReplayPlayer(const Replay& replay, engine::Engine& engine) : replay_(replay), engine_(engine) {
  for (const auto& [key, value] : replay.store) engine_.prefs().setInt(key, value);
  engine_.input().setScreenSize(replay.width, replay.height);
  // The touch controls stand where the recording's screen placed them.
  engine_.input().setDevice(replay.pixelsPerCss, replay.touchScreen);
  // Without a start, the engine keeps the random numbers and clock it came with.
  if (replay.start) {
    engine_.random().setState(replay.start->random);
    engine::Time& t = engine_.time();
    t.time = replay.start->time;
    t.unscaledTime = replay.start->unscaledTime;
    t.frameCount = replay.start->frameCount;
    engine_.setTimeScale(replay.start->timeScale);
  }
  // The digests are taken where the recorder took them: at the end of the frame's scripts.
  callback_ = engine_.addFrameCallback([this] { check(); });
}

// The callback captures this, so it has to go before the player does.
ReplayPlayer::~ReplayPlayer() { engine_.removeFrameCallback(callback_); }

void ReplayPlayer::playFrame(const std::function<void(float)>& step) {
  if (finished()) return;
  const ReplayFrame& f = replay_.frames[next_];
  for (const ReplayAction& a : f.actions) {
    apply(a);
    // A failed action ends the replay before the step, so next_ still points at this frame.
    if (!divergence_.empty()) return;
  }
  setInput(f);
  const engine::Scene* before = engine_.activeScene();
  step(f.dt);
  if (replay_.clientFrames && engine_.activeScene() != before) engine_.runStarts();
  ++next_;
  if (onFrame_) onFrame_(f.dt);
}

// A missing object counts as a divergence, but an object without the expected component is passed
// over silently.
void ReplayPlayer::apply(const ReplayAction& a) {
  using K = engine::PlayerAction::Kind;
  auto widget = [&]() -> engine::SceneObject* {
    engine::SceneObject* o = engine_.findPath(a.name);
    if (!o) divergence_ = "frame " + std::to_string(next_) + ": no " + a.name + " to press";
    return o;
  };
  switch (a.kind) {
    case K::Click:
      if (auto* o = widget())
        if (auto* b = o->getComponent<engine::Button>()) b->click();
      break;
    case K::Flip:
      if (auto* o = widget())
        if (auto* t = o->getComponent<engine::Toggle>()) t->flip();
      break;
    case K::Slide:
      if (auto* o = widget())
        if (auto* s = o->getComponent<engine::Slider>()) s->slide(a.value);
      break;
    case K::Load:
      if (!engine_.scenes().find(a.name) || !engine_.loadSceneNow(a.name)) {
        divergence_ = "frame " + std::to_string(next_) + ": no scene " + a.name;
        return;
      }
      if (a.flag) engine_.runStarts();
      break;
    case K::AdClose:
      engine_.service<kit::AdNetwork>().close();
      break;
    case K::VideoSkip:
      engine_.service<kit::VideoAds>().skip();
      break;
    case K::Call:
      if (engine::SceneObject* player = engine_.find("Player")) {
        // A whole number as the whole number it was (a zoom step), else the float (a gyro's turn).
        const bool whole = a.value == std::trunc(a.value);
        // For example, 2.0 goes out as the int 2 and 0.35 as a float; with the flag set, 1.0
        // becomes true.
        engine::Value arg = a.flag  ? engine::Value(a.value != 0.0f)
                            : whole ? engine::Value(static_cast<int>(a.value))
                                    : engine::Value(a.value);
        for (const auto& c : player->components()) engine::callOperation(*c, a.name, arg);
      }
      break;
  }
}

void ReplayPlayer::setInput(const ReplayFrame& f) {
  engine::Input& in = engine_.input();
  in.setScreenSize(f.width, f.height);
  in.setTouches(f.touches);
  in.setKey(engine::Key::Escape, f.escape);
  in.setKey(engine::Key::Home, f.home);
  // A button absent from the recorded list must come up, so the held ones are released before the
  // recorded ones are pressed.
  for (const std::string& b : in.heldButtons()) in.setButton(b, false);
  for (const std::string& b : f.buttons) in.setButton(b, true);
}

void ReplayPlayer::check() {
  // Stopping at an existing divergence keeps the first one reported.
  if (next_ >= replay_.frames.size() || !divergence_.empty()) return;
  const std::optional<StateDigest>& recorded = replay_.frames[next_].digest;
  if (!recorded) return;
  std::string diff = digestDifference(*recorded, stateDigest(engine_));
  if (!diff.empty()) divergence_ = "frame " + std::to_string(next_) + " differs from the recording: " + diff;
}

}  // namespace wildpath
