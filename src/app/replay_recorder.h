// Records a hunt as it is played: the store at the start, then each frame the engine steps, with
// the player's actions since the frame before and a state digest every 60 frames.
#pragma once

#include <string>

#include "app/replay_file.h"

namespace wildpath {

class ReplayRecorder {
 public:
  /// Records `engine` (started with `seed`) from now on, until destroyed. `clientFrames`: the window's frames, which
  /// start a scene that went live in a frame at once after it.
  ReplayRecorder(engine::Engine& engine, uint64_t seed, int fps, bool clientFrames);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// The file so far.
  std::string bytes() const { return writer_.finish(); }
  /// Writes the file so far to `path`; false with the reason when it cannot.
  bool save(const std::string& path, std::string& error) const;

 private:
  static Replay header(engine::Engine& engine, uint64_t seed, int fps, bool clientFrames);
  void note(const engine::PlayerAction& action);
  void endFrame();

  engine::Engine& engine_;
  ReplayWriter writer_;
  ReplayFrame frame_;
  int callback_ = 0;
};

/// The path by which Engine::findPath finds `object` ("Canvas/HUD/Pause").
std::string objectPath(const engine::SceneObject& object);

}  // namespace wildpath
