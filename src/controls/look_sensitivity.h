// The look settings: sideways and up-and-down sensitivity and invert Y. The settings panels'
// sliders and toggle write them, and the scenes apply them to the first-person controller at once.
#pragma once

#include "platform/engine/script.h"

namespace kit {
class FPSController;
}

namespace wildpath {

class LookSensitivity : public engine::Component {
  WP_COMPONENT(LookSensitivity)
 public:
  /// The sideways slider (0.3 to 2.5), or none.
  engine::Slider* slider = nullptr;
  /// The up-and-down slider (0.3 to 2.5), or none.
  engine::Slider* sliderY = nullptr;
  /// The invert Y toggle, or none.
  engine::Toggle* invert = nullptr;
  /// The controller to apply it to, or none (the menu).
  kit::FPSController* controller = nullptr;

  void onCreate() override;
  /// A slider moved or the toggle flipped: store and apply the panel's values.
  void SliderChanged();
  /// The stored sideways factor, 1 when never set.
  float factor();
  /// The stored up-and-down factor, negative when inverted.
  float factorY();
  static void describe(engine::ClassBuilder<LookSensitivity>& c);

 private:
  void apply();
};

}  // namespace wildpath
