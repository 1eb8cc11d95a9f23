// The hold-breath control's gauge: a bar as long as the breath left to hold, so a player sees a
// held breath run out and come back.
#pragma once

#include "platform/engine/script.h"

namespace kit {
class FPSController;
}

namespace wildpath {

class BreathGauge : public engine::Component {
  WP_COMPONENT(BreathGauge)
 public:
  /// The controller whose breath it shows (scene).
  kit::FPSController* controller = nullptr;
  /// The bar's length at a full breath, reference pixels; its layout's width when left at 0.
  float fullWidth = 0.0f;

  void onCreate() override;
  /// Keeps its own layout, which it sets every frame.
  void start() override;
  /// The bar follows the breath.
  void update() override;
  static void describe(engine::ClassBuilder<BreathGauge>& c);

 private:
  // The bar's layout, found at creation rather than every frame.
  engine::RectLayout* layout_ = nullptr;
};

}  // namespace wildpath
