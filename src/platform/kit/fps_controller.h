// The first-person controller: turns the view from look input, moves the player relative to the
// way it faces, and eases the scope sway toward its target.
#pragma once

#include "platform/engine/script.h"

namespace kit {

class FPSController : public engine::Component {
  WP_COMPONENT(FPSController)
 public:
  /// Look input of this frame: x turns right, y pitches down. Replaced each frame.
  engine::Vec2 lookInput{0.0f};
  /// Degrees per unit of look input.
  float sensitivity = 1.0f;
  float yaw = 0.0f;    ///< degrees
  float pitch = 0.0f;  ///< degrees, positive down
  float minPitch = -60.0f;
  float maxPitch = 60.0f;
  /// Move input (x sideways, y up, z forward); length 1 is full speed.
  engine::Vec3 moveInput{0.0f};
  float moveSpeed = 2.0f;
  /// 0 steady scope, 1 full sway.
  float swayTarget = 1.0f;
  /// Actual sway, eased toward swayTarget.
  float sway = 1.0f;
  /// The camera (child object) that turns with pitch; the object itself turns with yaw.
  engine::SceneObject* cameraObject = nullptr;

  void Look(engine::Vec2 input) { lookInput = input; }
  void Move(engine::Vec3 input) { moveInput = input; }
  /// Aim offset from sway, in degrees (yaw, pitch), that the rifle's shots follow.
  engine::Vec2 swayOffset() const;
  /// Direction the player looks along, sway included.
  engine::Vec3 aimDirection() const;
  engine::Vec3 eyePosition() const;

  void update() override;
  static void describe(engine::ClassBuilder<FPSController>& c);
};

}  // namespace kit
