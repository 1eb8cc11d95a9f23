// Records a hunt as it is played: the store at the start, then each frame the engine steps, with
// the player's actions since the frame before and a state digest every 60 frames. Besides the
// whole session it can keep the current hunt on its own: a recording that begins as a scene goes
// live in a running game, which WATCH AGAIN plays and the browser saves.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/replay_file.h"

namespace wildpath {

class ReplayRecorder {
 public:
  /// Records `engine` (started with `seed`) from now on, until destroyed. `clientFrames`: the
  /// window's frames, which start a scene that went live in a frame at once after it. `session`:
  /// keep the whole session (bytes()); without it only the hunts are kept.
  ReplayRecorder(engine::Engine& engine, uint64_t seed, int fps, bool clientFrames, bool session = true);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// Begins the hunt's recording anew at the scene that went live in the frame just stepped, before
  /// its starts run: the random numbers as the scene found them, the clock and the store now.
  void startHunt();
  /// The session so far (empty without `session`).
  std::string bytes() const { return session_ ? session_->finish() : std::string(); }
  /// The hunt so far; empty before the first startHunt.
  std::string huntBytes() const { return hunt_ ? hunt_->finish() : std::string(); }
  /// Writes the session so far to `path`; false with the reason when it cannot.
  bool save(const std::string& path, std::string& error) const;
  /// Also tells `fn` of each action it records (the window watches for its own buttons).
  void alsoTell(std::function<void(const engine::PlayerAction&)> fn) { alsoTell_ = std::move(fn); }

 private:
  static Replay header(engine::Engine& engine, uint64_t seed, int fps, bool clientFrames);
  void note(const engine::PlayerAction& action);
  void endFrame();

  engine::Engine& engine_;
  uint64_t seed_;
  int fps_;
  bool clientFrames_;
  std::optional<ReplayWriter> session_, hunt_;
  ReplayFrame frame_;
  /// The scene the hunt's first frame opens, until that frame is written.
  std::string huntScene_;
  /// Where the random numbers stood at the last frame's end: a scene going live at a frame's end
  /// is built after it.
  std::array<uint64_t, 4> random_{};
  std::function<void(const engine::PlayerAction&)> alsoTell_;
  int callback_ = 0;
};

/// Writes `bytes` to `path`; false with the reason when it cannot.
bool writeReplayFile(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace wildpath
