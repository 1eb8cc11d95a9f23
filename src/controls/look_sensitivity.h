// The look-sensitivity setting: a slider in the settings panels writes it, and the gameplay
// scenes apply it to the first-person controller. Stored as a percentage under "Look Sensitivity".
#pragma once

#include "platform/engine/script.h"

namespace kit {
class FPSController;
}

namespace wildpath {

class LookSensitivity : public engine::Component {
  WP_COMPONENT(LookSensitivity)
 public:
  static constexpr const char* kKey = "Look Sensitivity";
  /// The settings slider (0.3 to 2.5), or none.
  engine::Slider* slider = nullptr;
  /// The controller to apply it to, or none (the menu).
  kit::FPSController* controller = nullptr;

  void onCreate() override;
  /// The slider moved: store and apply its value.
  void SliderChanged();
  /// The stored factor, 1 when never set.
  float factor();
  static void describe(engine::ClassBuilder<LookSensitivity>& c);
};

}  // namespace wildpath
