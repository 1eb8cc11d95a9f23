/*
 * Sizes a bar each frame from the controller's breath, against a full width settled once at
 * creation.
 */
#include "controls/breath_gauge.h"

#include <algorithm>

#include "platform/kit/fps_controller.h"

namespace wildpath {

void BreathGauge::describe(engine::ClassBuilder<BreathGauge>& c) {
  c.field("controller", &BreathGauge::controller, "the controller whose breath it shows");
  c.field("fullWidth", &BreathGauge::fullWidth, "the bar's length at a full breath, reference pixels");
}

void BreathGauge::onCreate() {
  // Captured before update overwrites size.x: a 200 bar at breath 0.25 becomes 50, which could no
  // longer serve as the full length.
  if (auto* layout = getComponent<engine::RectLayout>(); layout && fullWidth <= 0.0f) fullWidth = layout->size.x;
}

void BreathGauge::update() {
  auto* layout = getComponent<engine::RectLayout>();
  if (!layout || !controller) return;
  layout->size.x = fullWidth * std::clamp(controller->breath, 0.0f, 1.0f);
}

}  // namespace wildpath
