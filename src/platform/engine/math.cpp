#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 normalizedOrZero(Vec3 v) {
  float len = glm::length(v);
  return len > 1e-12f ? v / len : Vec3(0.0f);
}

Vec2 normalizedOrZero(Vec2 v) {
  float len = glm::length(v);
  return len > 1e-12f ? v / len : Vec2(0.0f);
}

namespace {

// One body for every up. Given world up as a constant, the compiler folds its zeros and ones out
// of the products as IEEE arithmetic allows (x * 1 is x; x * 0 stays, for its sign), so the turns
// it gives are the same bits, in about half the instructions.
[[gnu::always_inline]] inline Quat lookAlong(Vec3 f, Vec3 up) {
  // Looking straight up or down: any right axis will do, keep it stable.
  // World up, the usual one, is its own normal.
  const Vec3 upDir = up == Vec3(0, 1, 0) ? up : normalizedOrZero(up);
  if (std::abs(glm::dot(f, upDir)) > 0.9999f) up = Vec3(0, 0, f.y > 0 ? -1.0f : 1.0f);
  Vec3 r = glm::normalize(glm::cross(up, f));
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

bool isWorldUp(Vec3 up) {
  return up.x == 0.0f && !std::signbit(up.x) && up.y == 1.0f && up.z == 0.0f && !std::signbit(up.z);
}

}  // namespace

[[gnu::flatten]] Quat lookRotation(Vec3 dir, Vec3 up) {
  Vec3 f = normalizedOrZero(dir);
  if (f == Vec3(0.0f)) return identityRotation();
  return isWorldUp(up) ? lookAlong(f, Vec3(0, 1, 0)) : lookAlong(f, up);
}

Quat slerpClamped(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f))); }

Quat nlerpClamped(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(
      Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

Vec3 lerpClamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

Quat yawPitch(float yawDegrees, float pitchDegrees) {
  Quat yaw = glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0));
  Quat pitch = glm::angleAxis(glm::radians(pitchDegrees), Vec3(1, 0, 0));
  return glm::normalize(yaw * pitch);
}

}  // namespace engine
