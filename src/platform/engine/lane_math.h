// The arithmetic the data-oriented passes share (the walkers', the crowd's): sine and arctangent as
// polynomials, angle wrapping and the height field's bilinear sample. Only additions, products,
// quotients, square roots, comparisons and selects, so every build and compiler gives the same
// bits, where the library's sine and arctangent differ between them.
#pragma once

#include <cmath>

namespace engine::lane_math {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = 1.57079632679490f;
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kInvTwoPi = 0.159154943091895f;
// 2π split in two so that a - k·2π keeps its precision for large k.
constexpr float kTwoPiHigh = 6.28318548202514648f;
constexpr float kTwoPiLow = -1.7484556000744487e-7f;
// Adding and taking away 1.5 · 2^23 rounds a float to the nearest integer without a library call.
constexpr float kRound = 12582912.0f;
// sin(a) for |a| below 2^22: a reduced to [-π, π], folded onto [-π/2, π/2], then the odd
// polynomial of degree 11. No library call: the library's sine differs between builds.
inline float polySin(float a) {
  const float k = (a * kInvTwoPi + kRound) - kRound;
  float r = (a - k * kTwoPiHigh) - k * kTwoPiLow;
  r = r > kHalfPi ? kPi - r : r;
  r = r < -kHalfPi ? -kPi - r : r;
  const float r2 = r * r;
  const float p =
      1.0f +
      r2 * (-1.0f / 6 + r2 * (1.0f / 120 + r2 * (-1.0f / 5040 + r2 * (1.0f / 362880 + r2 * (-1.0f / 39916800)))));
  return r * p;
}

// atan2(y, x) within about 1e-5 radians, from a polynomial on [0, 1] folded out to the four
// quadrants; (0, 0) gives 0.
inline float polyAtan2(float y, float x) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  const float hi = ax > ay ? ax : ay, lo = ax > ay ? ay : ax;
  const float a = hi > 0.0f ? lo / hi : 0.0f;
  const float s = a * a;
  float r = ((((0.0208351f * s - 0.0851330f) * s + 0.1801410f) * s - 0.3302995f) * s + 0.9998660f) * a;
  r = ay > ax ? kHalfPi - r : r;
  r = x < 0.0f ? kPi - r : r;
  return y < 0.0f ? -r : r;
}

// An angle difference brought into [-π, π] (its parts are already within it).
inline float wrapAngle(float a) {
  a = a > kPi ? a - kTwoPi : a;
  return a < -kPi ? a + kTwoPi : a;
}

// Terrain::worldHeight's bilinear sample, with the field's cells per unit worked out once for the
// pass (a product where the terrain divides: within a rounding of its height, two divisions a
// walker fewer).
template <class Frame>
[[gnu::always_inline]] inline float groundHeight(const Frame& f, float cellsX, float cellsZ, float x, float z) {
  const float last = static_cast<float>(f.res - 1);
  const float u = (x - f.originX) * cellsX, v = (z - f.originZ) * cellsZ;
  const float fx = u < 0.0f ? 0.0f : last < u ? last : u;
  const float fz = v < 0.0f ? 0.0f : last < v ? last : v;
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  const int x0 = ix < f.res - 2 ? ix : f.res - 2;
  const int z0 = iz < f.res - 2 ? iz : f.res - 2;
  const float tx = fx - x0, tz = fz - z0;
  const int at = z0 * f.res + x0;
  const float h00 = f.heights[at], h01 = f.heights[at + 1];
  const float h10 = f.heights[at + f.res], h11 = f.heights[at + f.res + 1];
  const float a = h00 + (h01 - h00) * tx;
  const float b = h10 + (h11 - h10) * tx;
  return (a + (b - a) * tz) + f.originY;
}

}  // namespace engine::lane_math
