/*
 * Turns the stored look percentages into factors and writes them to the controller on start and
 * every update, going back to the settings only when the store's write count has moved.
 */
#include "controls/look_sensitivity.h"

#include "platform/kit/fps_controller.h"
#include "state/settings.h"

namespace wildpath {

void LookSensitivity::describe(engine::ClassBuilder<LookSensitivity>& c) {
  c.field("controller", &LookSensitivity::controller, "the first-person controller it applies to");
}

float LookSensitivity::factor() { return settings::read(engine().prefs(), engine().log(), settings::LookX) / 100.0f; }

float LookSensitivity::factorY() {
  float f = settings::read(engine().prefs(), engine().log(), settings::LookY) / 100.0f;
  // A stored 150 gives 1.5, or -1.5 with invert on.
  return settings::read(engine().prefs(), engine().log(), settings::InvertY) ? -f : f;
}

void LookSensitivity::start() { apply(); }

void LookSensitivity::update() { apply(); }

void LookSensitivity::apply() {
  if (!controller) return;
  const engine::Preferences& prefs = engine().prefs();
  // readAt_ starts at the largest 64-bit value, so the first pass with a controller reads the
  // settings.
  if (prefs.writeCount() != readAt_) {
    x_ = factor();
    y_ = factorY();
    readAt_ = prefs.writeCount();
  }
  controller->sensitivity = x_;
  controller->sensitivityY = y_;
}

}  // namespace wildpath
