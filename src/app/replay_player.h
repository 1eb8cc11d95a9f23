// Plays a recorded hunt on a fresh engine frame by frame: the player's actions and the input of
// each frame go to the engine before it steps, and the digests are checked as the frames end.
#pragma once

#include <functional>
#include <string>

#include "app/replay_file.h"

namespace wildpath {

class ReplayPlayer {
 public:
  /// Plays `replay` on `engine`, which is fresh from the replay's seed with the game registered
  /// and no scene open; the store gets the recorded values first, and the random numbers and the
  /// clock their state when the recording began in a running game. Both must outlive the player.
  ReplayPlayer(const Replay& replay, engine::Engine& engine);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  /// Every frame has been played, or the replay parted from the recording.
  bool finished() const { return next_ >= replay_.frames.size() || !divergence_.empty(); }
  /// Frames played so far, of how many.
  size_t played() const { return next_; }
  size_t frames() const { return replay_.frames.size(); }
  /// Unscaled seconds of the next frame (0 once finished).
  float nextFrameTime() const { return finished() ? 0.0f : replay_.frames[next_].dt; }
  /// Plays the next frame; `step` runs it (the engine's step, or the window's whole frame).
  void playFrame(const std::function<void(float dt)>& step);
  /// Empty while the replay agrees with the recording; else the first frame that differs and what.
  const std::string& divergence() const { return divergence_; }
  /// Called after each frame played, with its time (ReplayLevels watches the levels on it).
  void onFrame(std::function<void(float dt)> fn) { onFrame_ = std::move(fn); }

 private:
  void apply(const ReplayAction& action);
  void setInput(const ReplayFrame& frame);
  void check();

  const Replay& replay_;
  engine::Engine& engine_;
  size_t next_ = 0;
  int callback_ = 0;
  std::string divergence_;
  std::function<void(float)> onFrame_;
};

}  // namespace wildpath
