// Turns the player's touches into the weapon kit's inputs: looking by dragging, moving by a
// virtual stick, firing, zooming and holding breath. Sits on "Player" beside the kit's
// first-person controller and gun holder. The mission switches it off and on; while off its touch
// areas do nothing, but the bound operations (Shoot, HoldBreath, SliderInput) still work.
#pragma once

#include "platform/engine/script.h"
#include "platform/kit/touch_area.h"

namespace kit {
class CharacterMotor;
class FPSController;
class GunHolder;
}  // namespace kit

namespace wildpath {

class FPSInputController : public engine::Component {
  WP_COMPONENT(FPSInputController)
 public:
  /// The kit's gun holder on this object (found on creation).
  kit::GunHolder* gunHolder = nullptr;
  /// The kit's first-person controller on this object (found on creation).
  kit::FPSController* FPSmotor = nullptr;
  kit::TouchArea touchMove;
  kit::TouchArea touchAim;
  kit::TouchArea touchShoot;
  kit::TouchArea touchZoom;
  /// The zoom slider (scene).
  engine::Slider* sliderZoom = nullptr;

  /// Fire the current rifle (the fire button).
  void Shoot();
  /// true: steady scope (sway target 0); false: full sway (1), until the next frame tick.
  void HoldBreath(bool value);
  /// Zoom to the slider's value (the zoom slider).
  void SliderInput();

  void onCreate() override;
  void start() override;
  void update() override;
  void onDisable() override;
  static void describe(engine::ClassBuilder<FPSInputController>& c);

 private:
  kit::CharacterMotor* motor_ = nullptr;
};

}  // namespace wildpath
