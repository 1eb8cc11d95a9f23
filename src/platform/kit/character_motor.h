// Gravity and jumping for the player; it stands on whatever is beneath it (the vehicle's bed).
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

  void update() override;
  static void describe(engine::ClassBuilder<CharacterMotor>& c);
};

}  // namespace kit
