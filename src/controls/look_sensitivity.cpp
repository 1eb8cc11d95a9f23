#include "controls/look_sensitivity.h"

#include <cmath>

#include "platform/kit/fps_controller.h"
#include "state/settings.h"

namespace wildpath {

void LookSensitivity::describe(engine::ClassBuilder<LookSensitivity>& c) {
  c.field("slider", &LookSensitivity::slider, "the sideways sensitivity slider");
  c.field("sliderY", &LookSensitivity::sliderY, "the up-and-down sensitivity slider");
  c.field("invert", &LookSensitivity::invert, "the invert Y toggle");
  c.field("controller", &LookSensitivity::controller, "the first-person controller it applies to");
  c.op("SliderChanged", &LookSensitivity::SliderChanged, "store and apply the panel's values");
}

float LookSensitivity::factor() { return settings::read(engine().prefs(), engine().log(), settings::LookX) / 100.0f; }

float LookSensitivity::factorY() {
  float f = settings::read(engine().prefs(), engine().log(), settings::LookY) / 100.0f;
  return settings::read(engine().prefs(), engine().log(), settings::InvertY) ? -f : f;
}

void LookSensitivity::onCreate() {
  if (slider) slider->value = factor();
  if (sliderY) sliderY->value = std::abs(factorY());
  if (invert) invert->isOn = factorY() < 0.0f;
  apply();
}

void LookSensitivity::SliderChanged() {
  auto percent = [](const engine::Slider* s) { return static_cast<int>(std::lround(s->value * 100.0f)); };
  if (slider) settings::write(engine().prefs(), settings::LookX, percent(slider));
  if (sliderY) settings::write(engine().prefs(), settings::LookY, percent(sliderY));
  if (invert) settings::write(engine().prefs(), settings::InvertY, invert->isOn ? 1 : 0);
  apply();
}

void LookSensitivity::apply() {
  if (!controller) return;
  controller->sensitivity = factor();
  controller->sensitivityY = factorY();
}

}  // namespace wildpath
