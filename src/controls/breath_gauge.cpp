/*
 * Sizes a bar from the controller's breath on each update, against a full width settled at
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
  layout_ = getComponent<engine::RectLayout>();
  // Taken before update() overwrites size.x, which from then on holds the scaled width.
  if (layout_ && fullWidth <= 0.0f) fullWidth = layout_->size.x;
}

void BreathGauge::start() { layout_ = getComponent<engine::RectLayout>(); }

void BreathGauge::update() {
  if (!layout_ || !controller) return;
  // With fullWidth 200, a breath of 0.25 gives 50; the clamp stops a negative width.
  layout_->size.x = fullWidth * std::clamp(controller->breath, 0.0f, 1.0f);
}

}  // namespace wildpath
