// A gamepad's sticks, triggers and buttons as the game's input, through the same synthetic
// fingers and keys as the mouse and keyboard (InputMapper), so the game never knows a gamepad is
// there:
//   left stick     leans the move finger past a dead zone: the game moves the way it leans;
//   right stick    drags the aim finger: the look, with the player's look settings on it;
//   right trigger  holds the fire finger; left trigger taps zoom;
//   A              presses the focused control; the d-pad walks the focus;
//   B              the back key; X holds the breath; Y jumps; Start pauses.
// Each pad keeps its own state; what they hold together drives the game, and a pad unplugged
// lets go of everything it held. The platform feeds it events (backends/sdl); tests feed it
// without a device.
#pragma once

#include <vector>

#include "backends/window/input_mapper.h"

namespace backends {

/// Sticks from -1 to 1 with y upward; triggers from 0 (at rest) to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
enum class PadButton { A, B, X, Y, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
inline constexpr int kPadAxes = static_cast<int>(PadAxis::RightTrigger) + 1;
inline constexpr int kPadButtons = static_cast<int>(PadButton::DpadRight) + 1;

class GamepadMapper {
 public:
  /// A stick leaning less than this (of its reach) is at rest.
  static constexpr float kDeadZone = 0.2f;
  /// Screen heights a second the view's finger travels with the right stick leaning fully.
  static constexpr float kLookSpeed = 0.9f;

  /// A pad with this id was plugged in.
  void added(int pad);
  /// The pad was unplugged: whatever it held is let go.
  void removed(int pad, InputMapper& input);
  void axis(int pad, PadAxis a, float value, InputMapper& input);
  void button(int pad, PadButton b, bool down, InputMapper& input);
  /// Pads plugged in.
  int connected() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    int id;
    float axes[kPadAxes] = {};
    bool buttons[kPadButtons] = {};
    bool fire = false;  // the right trigger past its press point, until it comes back
    bool zoom = false;
  };
  Pad* find(int pad);
  Pad& at(int pad);
  /// Hands what every pad holds together to the mapper.
  void apply(InputMapper& input);

  std::vector<Pad> pads_;
  bool held_[kClientKeys] = {};
};

}  // namespace backends
