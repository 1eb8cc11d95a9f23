/*
 * Gathers actions as the engine reports them and, at each frame's end, writes them with that
 * frame's input to up to two recordings: the whole session and the current hunt. Both share one
 * frame_ buffer, but each counts its own frames. startHunt relies on the random state that
 * endFrame saved last.
 */
#include "app/replay_recorder.h"

#include <fstream>

#include "app/replay_digest.h"

namespace wildpath {

Replay ReplayRecorder::header(engine::Engine& engine, uint64_t seed, int fps, bool clientFrames) {
  Replay h;
  h.seed = seed;
  h.fps = fps;
  h.width = engine.input().screenWidth();
  h.height = engine.input().screenHeight();
  h.pixelsPerCss = engine.input().pixelsPerCss();
  h.touchScreen = engine.input().touchScreen();
  h.clientFrames = clientFrames;
  h.store = engine.prefs().all();
  return h;
}

ReplayRecorder::ReplayRecorder(engine::Engine& engine, uint64_t seed, int fps, bool clientFrames, bool session)
    : engine_(engine), seed_(seed), fps_(fps), clientFrames_(clientFrames), random_(engine.random().state()) {
  if (session) session_.emplace(header(engine, seed, fps, clientFrames));
  engine_.setActionWatcher([this](const engine::PlayerAction& a) { note(a); });
  // The frame's input stands as it was set before the frame; the scripts only read it.
  callback_ = engine_.addFrameCallback([this] { endFrame(); });
}

// Both hooks capture this, so they are taken off the engine here.
ReplayRecorder::~ReplayRecorder() {
  engine_.setActionWatcher({});
  engine_.removeFrameCallback(callback_);
}

// Uses random_ rather than the engine's present state, because building the scene may already have
// drawn numbers. Any earlier hunt is replaced.
void ReplayRecorder::startHunt() {
  Replay h = header(engine_, seed_, fps_, clientFrames_);
  const engine::Time& t = engine_.time();
  h.start = ReplayStart{random_, t.time, t.unscaledTime, t.frameCount, t.timeScale};
  hunt_.emplace(h);
  huntScene_ = engine_.activeSceneName();
}

void ReplayRecorder::note(const engine::PlayerAction& a) {
  ReplayAction r{a.kind, a.object ? a.object->path() : std::string(a.name), a.value, a.flag};
  frame_.actions.push_back(std::move(r));
  if (alsoTell_) alsoTell_(a);
}

void ReplayRecorder::endFrame() {
  const engine::Input& in = engine_.input();
  frame_.dt = engine_.time().unscaledDeltaTime;
  frame_.width = in.screenWidth();
  frame_.height = in.screenHeight();
  frame_.touches = in.touches();
  frame_.escape = in.getKey(engine::Key::Escape);
  frame_.home = in.getKey(engine::Key::Home);
  frame_.buttons = in.heldButtons();
  // frames() counts those already written, so at 60 the first digest falls due when it reads 59. A
  // hunt begun after 100 session frames has its 60th at the session's 160th.
  auto due = [](const ReplayWriter& w) { return (w.frames() + 1) % kDigestEvery == 0; };
  std::optional<StateDigest> digest;
  if ((session_ && due(*session_)) || (hunt_ && due(*hunt_))) digest = stateDigest(engine_);
  auto add = [&](ReplayWriter& w) {
    frame_.digest = due(w) ? digest : std::nullopt;
    w.add(frame_);
  };
  // The session goes first, so it never gets the Load inserted below for the hunt.
  if (session_) add(*session_);
  if (hunt_) {
    // The replay opens the hunt's scene itself, and runs its starts as the window did.
    if (!huntScene_.empty())
      frame_.actions.insert(frame_.actions.begin(),
                            ReplayAction{engine::PlayerAction::Kind::Load, huntScene_, 0.0f, true});
    huntScene_.clear();
    add(*hunt_);
  }
  frame_.actions.clear();
  // Kept for a startHunt that follows this frame.
  random_ = engine_.random().state();
}

bool writeReplayFile(const std::string& path, const std::string& bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Flushing inside the test makes a failure of buffered bytes count too.
  if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool ReplayRecorder::save(const std::string& path, std::string& error) const {
  return writeReplayFile(path, bytes(), error);
}

}  // namespace wildpath
