// Gravity and jumping for the player; it stands on whatever is beneath it (the vehicle's bed).
//
// The floor is the height the player stood at when it started, relative to its parent, raised by
// any collider found just below its feet. So the player rides the vehicle's bed even where the
// scene gives the bed no collider, and never falls through the vehicle to the terrain.
#pragma once

#include "platform/engine/script.h"

namespace kit {

class CharacterMotor : public engine::Component {
  WP_COMPONENT(CharacterMotor)
 public:
  /// True while a jump is wanted.
  bool jump = false;
  float gravity = 20.0f;
  float jumpSpeed = 5.0f;
  /// Vertical speed now.
  float verticalSpeed = 0.0f;
  bool grounded = true;
  /// How far above the feet the ground probe starts (a step the player walks onto).
  float stepHeight = 0.4f;

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<CharacterMotor>& c);

 private:
  float floorHeight() const;
  // The floor found by the last probe, and where on the bed it was taken.
  float lastFloor_ = 0.0f;
  engine::Vec2 probedAt_{1e30f, 1e30f};
  float restHeight_ = 0.0f;
};

}  // namespace kit
