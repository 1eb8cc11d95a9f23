// The first-person controller: turns the view from look input, moves the player relative to the
// way it faces, and eases the scope sway toward its target. Holding the breath (a sway target
// below 1) steadies the scope for a few seconds; then the breath runs out and has to come back.
//
// The object turns with yaw and its camera child with pitch, both relative to the parent: the
// player stands on the vehicle's bed, so the view turns with the vehicle as it drives. Sway is an
// aim offset of a fraction of a degree that the camera shows and the shots follow.
#pragma once

#include "platform/engine/script.h"

namespace kit {

class FPSController : public engine::Component {
  WP_COMPONENT(FPSController)
 public:
  /// Look input of this frame: x turns right, y pitches down. Replaced each frame.
  engine::Vec2 lookInput{0.0f};
  /// Degrees per unit of sideways look input.
  float sensitivity = 1.0f;
  /// Degrees per unit of up-and-down look input; negative inverts it.
  float sensitivityY = 1.0f;
  float yaw = 0.0f;    ///< degrees, relative to the parent
  float pitch = 0.0f;  ///< degrees, positive down
  float minPitch = -60.0f;
  float maxPitch = 60.0f;
  /// Move input (x sideways, y up, z forward); length 1 is full speed.
  engine::Vec3 moveInput{0.0f};
  float moveSpeed = 2.0f;
  /// Where moving may take the player, in its parent's space (the vehicle's bed); x and z only.
  engine::Vec2 moveMin{-1e9f, -1e9f};
  engine::Vec2 moveMax{1e9f, 1e9f};
  /// 0 steady scope (the breath held), 1 full sway. A held breath runs out after breathHold
  /// seconds: the controller then sets the target back to 1 itself.
  float swayTarget = 1.0f;
  /// Actual sway, eased toward swayTarget.
  float sway = 1.0f;
  /// Fraction of the gap to swayTarget closed per second (scaled time).
  float swayEase = 4.0f;
  /// Aim offset at full sway, degrees. The gun holder sets it from its rifle while the scope is up
  /// and to 0 without the scope.
  float swayAmount = 0.4f;
  /// Seconds a full breath can be held.
  float breathHold = 4.0f;
  /// Seconds from no breath left to a full breath again, while breathing.
  float breathRecover = 3.0f;
  /// Breath left to hold, 0 to 1.
  float breath = 1.0f;
  /// The camera (child object) that turns with pitch; the object itself turns with yaw. Found
  /// among the children on creation when unset.
  engine::SceneObject* cameraObject = nullptr;

  void Look(engine::Vec2 input) { lookInput = input; }
  void Move(engine::Vec3 input) { moveInput = input; }
  /// Aim offset from sway, in degrees (yaw, pitch), that the rifle's shots follow.
  engine::Vec2 swayOffset() const;
  /// Direction the player looks along, sway included.
  engine::Vec3 aimDirection() const;
  engine::Vec3 eyePosition() const;
  /// Set yaw and pitch so that the view (without sway) looks at a world point; pitch is clamped.
  void LookAt(engine::Vec3 worldPoint);

  void onCreate() override;
  void update() override;
  static void describe(engine::ClassBuilder<FPSController>& c);

 private:
  void updateBreath(float dt);
  void applyRotation();
};

}  // namespace kit
