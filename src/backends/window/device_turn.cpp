#include "backends/window/device_turn.h"

#include <algorithm>
#include <cmath>

namespace backends {

namespace {
glm::dquat orientation(double alpha, double beta, double gamma) {
  const glm::dvec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  return glm::angleAxis(glm::radians(alpha), z) * glm::angleAxis(glm::radians(beta), x) *
         glm::angleAxis(glm::radians(gamma), y);
}
}  // namespace

void DeviceTurn::reading(double alpha, double beta, double gamma, double screenAngle) {
  if (!std::isfinite(alpha) || !std::isfinite(beta) || !std::isfinite(gamma)) return;
  const glm::dquat now = orientation(alpha, beta, gamma);
  if (have_) {
    // The turn in the device's own axes, as a rotation vector (the shorter way round).
    glm::dquat step = glm::inverse(last_) * now;
    if (step.w < 0.0) step = -step;
    const double half = std::acos(std::min(step.w, 1.0));
    const double s = std::sin(half);
    const glm::dvec3 spin =
        s > 1e-12 ? glm::dvec3(step.x, step.y, step.z) * (2.0 * half / s) : glm::dvec3(step.x, step.y, step.z) * 2.0;
    // The screen's right and up in the device's axes: the device's turned back by the screen's angle.
    const double a = glm::radians(screenAngle);
    const glm::dvec3 right(std::cos(a), -std::sin(a), 0.0), up(std::sin(a), std::cos(a), 0.0);
    // Turning right spins clockwise about the screen's up, seen from above; tilting the top away
    // (the view down) spins back about its right.
    turned_ += glm::dvec2(-glm::degrees(glm::dot(spin, up)), -glm::degrees(glm::dot(spin, right)));
  }
  last_ = now;
  have_ = true;
}

glm::vec2 DeviceTurn::take() {
  const glm::vec2 out(turned_);
  turned_ = glm::dvec2(0.0);
  return out;
}

}  // namespace backends
