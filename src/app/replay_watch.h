// Watching a recorded hunt again: a second engine of its own (its store in memory) plays the
// recording at a speed the viewer changes while watching. Headless; the window draws it and routes
// its engine's sound.
#pragma once

#include <memory>

#include "app/replay_file.h"
#include "app/replay_player.h"

namespace wildpath {

class ReplayWatch {
 public:
  /// The speeds the viewer steps through, slowest first.
  static constexpr double kSpeeds[] = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
  /// The fastest speed that is heard: faster, the hunt's sound would be a rattle of chirps.
  static constexpr double kFastestHeard = 2.0;

  /// Plays `replay` from its first frame at `speed` (a replay speed: 2 is twice as fast).
  explicit ReplayWatch(Replay replay, double speed = 1.0);
  ~ReplayWatch();
  ReplayWatch(const ReplayWatch&) = delete;
  ReplayWatch& operator=(const ReplayWatch&) = delete;

  /// Plays the frames that `seconds` of watching hold at the speed (at most 16 a call); returns
  /// the unscaled seconds played.
  float advance(double seconds);
  /// Every frame played, or the replay parted from the recording (player().divergence()).
  bool finished() const { return player_->finished(); }
  double speed() const { return speed_; }
  void setSpeed(double speed) { speed_ = speed; }
  /// The next speed up or down the steps (from a speed between two steps, the nearer one that way).
  void faster();
  void slower();
  /// Sets its sound's gains to the player's (`player` is the game's engine, its settings
  /// applied), or to silence faster than kFastestHeard. Its own store's switches and volumes are
  /// the recording's: they decide what its scripts play, never how loud the player hears it.
  void hearAs(const engine::Engine& player);

  engine::Engine& engine() { return *engine_; }
  ReplayPlayer& player() { return *player_; }

 private:
  Replay replay_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<ReplayPlayer> player_;
  double speed_;
  double owed_ = 0.0;
};

}  // namespace wildpath
