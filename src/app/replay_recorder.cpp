#include "app/replay_recorder.h"

#include <fstream>

#include "app/replay_digest.h"

namespace wildpath {

std::string objectPath(const engine::SceneObject& object) {
  std::string path = object.name();
  for (const engine::SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

Replay ReplayRecorder::header(engine::Engine& engine, uint64_t seed, int fps, bool clientFrames) {
  Replay h;
  h.seed = seed;
  h.fps = fps;
  h.width = engine.input().screenWidth();
  h.height = engine.input().screenHeight();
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

ReplayRecorder::~ReplayRecorder() {
  engine_.setActionWatcher({});
  engine_.removeFrameCallback(callback_);
}

void ReplayRecorder::startHunt() {
  Replay h = header(engine_, seed_, fps_, clientFrames_);
  const engine::Time& t = engine_.time();
  h.start = ReplayStart{random_, t.time, t.unscaledTime, t.frameCount, t.timeScale};
  hunt_.emplace(h);
  huntScene_ = engine_.activeSceneName();
}

void ReplayRecorder::note(const engine::PlayerAction& a) {
  ReplayAction r{a.kind, a.object ? objectPath(*a.object) : std::string(a.name), a.value, a.flag};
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
  auto digestDue = [](const std::optional<ReplayWriter>& w) { return w && (w->frames() + 1) % kDigestEvery == 0; };
  frame_.digest.reset();
  if (digestDue(session_) || digestDue(hunt_)) frame_.digest = stateDigest(engine_);
  if (session_) {
    const bool due = digestDue(session_);
    std::optional<StateDigest> digest = frame_.digest;
    if (!due) frame_.digest.reset();
    session_->add(frame_);
    frame_.digest = std::move(digest);
  }
  if (hunt_) {
    if (!digestDue(hunt_)) frame_.digest.reset();
    if (huntScene_.empty()) {
      hunt_->add(frame_);
    } else {
      // The replay opens the scene itself, and runs its starts as the window did.
      frame_.actions.insert(frame_.actions.begin(),
                            ReplayAction{engine::PlayerAction::Kind::Load, huntScene_, 0.0f, true});
      hunt_->add(frame_);
      huntScene_.clear();
    }
  }
  frame_.actions.clear();
  random_ = engine_.random().state();
}

bool writeReplayFile(const std::string& path, const std::string& bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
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
