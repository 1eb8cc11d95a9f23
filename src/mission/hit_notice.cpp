/*
 * Builds a hit's notice text and shows it beside a sight marker, each hidden again by its own
 * countdown. Show fills whichever of the two is set and restarts its time, so a new hit replaces a
 * notice still up. update then runs both countdowns down.
 */
#include "mission/hit_notice.h"

#include <cmath>

namespace wildpath {

namespace {
const engine::Vec3 kHitColour{1.0f, 1.0f, 1.0f};
const engine::Vec3 kKillColour{0.95f, 0.2f, 0.12f};
}  // namespace

void HitNotice::describe(engine::ClassBuilder<HitNotice>& c) {
  c.field("label", &HitNotice::label, "the label that shows the notice");
  c.field("marker", &HitNotice::marker, "the marker on the sight");
  c.field("showSeconds", &HitNotice::showSeconds, "seconds a notice stays up");
  c.field("markerSeconds", &HitNotice::markerSeconds, "seconds the marker stays up");
}

std::string HitNotice::textFor(int cash, bool head, float distance, bool kill) {
  // lround has no defined result for NaN or infinity, so those read as 0 m, as does a negative
  // distance; 86.6 gives 87.
  const long metres = std::isfinite(distance) ? std::lround(std::fmax(distance, 0.0f)) : 0;
  std::string line = "+" + std::to_string(cash) + " $   " + std::to_string(metres) + " m";
  const char* title = head && kill ? "HEAD SHOT KILL" : head ? "HEAD SHOT" : kill ? "KILL" : nullptr;
  return title ? title + ("\n" + line) : line;
}

void HitNotice::start() {
  if (label) label->setEnabled(false);
  if (marker) marker->setEnabled(false);
}

void HitNotice::Show(int cash, bool head, float distance, bool kill) {
  if (label) {
    label->text = textFor(cash, head, distance, kill);
    label->setEnabled(true);
    left_ = showSeconds;
  }
  if (marker) {
    marker->color = kill ? kKillColour : kHitColour;
    marker->setEnabled(true);
    markerLeft_ = markerSeconds;
  }
}

void HitNotice::update() {
  // Unscaled: the notice reads the same in the bullet camera's slow motion.
  const float dt = engine().time().unscaledDeltaTime;
  // The first test stops the subtraction once the time is spent, so the label is switched off
  // once, on the frame that reaches zero.
  if (left_ > 0.0f && (left_ -= dt) <= 0.0f && label) label->setEnabled(false);
  if (markerLeft_ > 0.0f && (markerLeft_ -= dt) <= 0.0f && marker) marker->setEnabled(false);
}

}  // namespace wildpath
