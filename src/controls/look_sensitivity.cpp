#include "controls/look_sensitivity.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/fps_controller.h"

namespace wildpath {

void LookSensitivity::describe(engine::ClassBuilder<LookSensitivity>& c) {
  c.field("slider", &LookSensitivity::slider, "the settings slider");
  c.field("controller", &LookSensitivity::controller, "the first-person controller it applies to");
  c.op("SliderChanged", &LookSensitivity::SliderChanged, "store and apply the slider's value");
}

float LookSensitivity::factor() {
  int percent = engine().prefs().getInt(kKey);
  return percent <= 0 ? 1.0f : std::clamp(percent / 100.0f, 0.3f, 2.5f);
}

void LookSensitivity::onCreate() {
  float f = factor();
  if (slider) slider->value = f;
  if (controller) controller->sensitivity = f;
}

void LookSensitivity::SliderChanged() {
  if (!slider) return;
  float f = std::clamp(slider->value, 0.3f, 2.5f);
  engine().prefs().setInt(kKey, static_cast<int>(std::lround(f * 100.0f)));
  if (controller) controller->sensitivity = f;
}

}  // namespace wildpath
