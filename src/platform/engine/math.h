// Vector and rotation helpers shared by the engine and the scripts.
#pragma once

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

/// Identity rotation.
inline Quat identityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }
/// Whether two values hold the same bits: unlike ==, -0 is not +0 and a NaN matches its own bits.
inline bool sameBits(float a, float b) {
  uint32_t x, y;  // by copy: the browser build's library has no std::bit_cast
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}
inline bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
inline bool sameBits(Quat a, Quat b) {
  return sameBits(a.w, b.w) && sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}
/// Distance between two points.
inline float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
/// Unit vector along v; the zero vector stays zero.
Vec3 normalizedOrZero(Vec3 v);
/// Unit vector along v; the zero vector stays zero.
Vec2 normalizedOrZero(Vec2 v);
/// Rotation whose forward (+z) looks along dir with world up as up; identity for a zero dir.
Quat lookRotation(Vec3 dir, Vec3 up = Vec3(0, 1, 0));
/// Spherical interpolation with t clamped to [0, 1].
Quat slerpClamped(Quat a, Quat b, float t);
/// Normalised linear interpolation of rotations with t clamped to [0, 1].
Quat nlerpClamped(Quat a, Quat b, float t);
/// Linear interpolation of vectors with t clamped to [0, 1].
Vec3 lerpClamped(Vec3 a, Vec3 b, float t);
/// Rotation from yaw and pitch in degrees (yaw about world up, then pitch about the local right).
Quat yawPitch(float yawDegrees, float pitchDegrees);

}  // namespace engine
