// What a phone adds to the game's window beside its touches: its gyro, whose turns go to the touch
// controls as the player's calls (recorded with the hunt, so a replay turns as the hunt did), and
// its vibration, a short one on a shot and a longer one on a hit. Both follow the player's settings
// (Gyro Aim, Vibration); a window without them (the desktop's) gives no turn and ignores the buzz.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "backends/window/window.h"
#include "platform/engine/engine.h"

namespace wildpath {

class PhoneSenses {
 public:
  /// Calls an operation on the player's controls as the player's own action.
  using CallOnPlayer = std::function<void(const std::string& operation, const engine::Value& argument)>;

  /// Milliseconds of the buzz on a shot and on a hit.
  static constexpr int kShotBuzz = 25, kHitBuzz = 60;

  PhoneSenses(engine::Engine& engine, backends::Window& window) : engine_(engine), window_(window) {}
  /// Before a frame: the phone's turn since the last frame, to the controls while the gyro aim is on.
  void feed(const CallOnPlayer& call);
  /// After a frame: a buzz for the shots and hits it had.
  void feel();

 private:
  engine::Engine& engine_;
  backends::Window& window_;
  uint64_t seen_ = 0;  // the last effect event felt
};

}  // namespace wildpath
