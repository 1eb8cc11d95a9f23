/*
 * Formats a hit's reward and range into one label and hides it again when a countdown, restarted
 * by every new hit, runs out in the frame tick.
 */
#include "mission/hit_notice.h"

#include <cmath>

namespace wildpath {

void HitNotice::describe(engine::ClassBuilder<HitNotice>& c) {
  c.field("label", &HitNotice::label, "the label that shows the notice");
  c.field("showSeconds", &HitNotice::showSeconds, "seconds a notice stays up");
}

std::string HitNotice::textFor(int cash, bool head, float distance) {
  // NaN or infinity has no meaningful rounding, so it reads as 0; negatives clamp to 0, and 86.5
  // gives 87.
  const long metres = std::isfinite(distance) ? std::lround(std::fmax(distance, 0.0f)) : 0;
  std::string line = "+" + std::to_string(cash) + " $   " + std::to_string(metres) + " m";
  return head ? "HEAD SHOT\n" + line : line;
}

void HitNotice::start() {
  if (label) label->setEnabled(false);
}

void HitNotice::Show(int cash, bool head, float distance) {
  if (!label) return;
  label->text = textFor(cash, head, distance);
  label->setEnabled(true);
  left_ = showSeconds;
}

void HitNotice::update() {
  // Zero or less means no notice is running, so the label is hidden once per notice.
  if (left_ <= 0.0f) return;
  // Unscaled: the notice reads the same in the bullet camera's slow motion.
  left_ -= engine().time().unscaledDeltaTime;
  if (left_ <= 0.0f && label) label->setEnabled(false);
}

}  // namespace wildpath
