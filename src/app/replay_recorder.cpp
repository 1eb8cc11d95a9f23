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

ReplayRecorder::ReplayRecorder(engine::Engine& engine, uint64_t seed, int fps, bool clientFrames)
    : engine_(engine), writer_(header(engine, seed, fps, clientFrames)) {
  engine_.setActionWatcher([this](const engine::PlayerAction& a) { note(a); });
  // The frame's input stands as it was set before the frame; the scripts only read it.
  callback_ = engine_.addFrameCallback([this] { endFrame(); });
}

ReplayRecorder::~ReplayRecorder() {
  engine_.setActionWatcher({});
  engine_.removeFrameCallback(callback_);
}

void ReplayRecorder::note(const engine::PlayerAction& a) {
  ReplayAction r{a.kind, a.object ? objectPath(*a.object) : std::string(a.name), a.value, a.flag};
  frame_.actions.push_back(std::move(r));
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
  frame_.digest.reset();
  if ((writer_.frames() + 1) % kDigestEvery == 0) frame_.digest = stateDigest(engine_);
  writer_.add(frame_);
  frame_.actions.clear();
}

bool ReplayRecorder::save(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string b = bytes();
  if (!out || !out.write(b.data(), static_cast<std::streamsize>(b.size())) || !out.flush()) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace wildpath
