#include "app/tools/herd_step.h"

#include <cmath>

namespace wildpath {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = 1.57079632679490f;
constexpr float kInvTwoPi = 0.159154943091895f;
// 2π split in two so that a - k·2π keeps its precision for large k.
constexpr float kTwoPiHigh = 6.28318548202514648f;
constexpr float kTwoPiLow = -1.7484556000744487e-7f;
// Adding and taking away 1.5 · 2^23 rounds a float to the nearest integer without a library call.
constexpr float kRound = 12582912.0f;

// sin(a) for |a| below 2^22: a reduced to [-π, π], folded onto [-π/2, π/2], then the odd
// polynomial of degree 11.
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

inline float polyCos(float a) { return polySin(a + kHalfPi); }

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define WP_HERD_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define WP_HERD_CLONES
#endif

// Mirrors the per-animal rule exactly (the distance tests on the same sums, the step as
// normalize(wp - pos) · speed · dt), with selects in place of branches.
WP_HERD_CLONES
void stepArrays(float* __restrict x, float* __restrict y, float* __restrict z, const float* __restrict homeX,
                const float* __restrict homeZ, float* __restrict idleTimer, int32_t* __restrict index,
                int32_t* __restrict running, int32_t* __restrict clip, size_t groups, float px, float pz, float dt) {
  // A whole number of groups: the compiler knows the count is a multiple of the vector widths up to
  // a group's, and steps a last group of an AVX-512 build in a 256-bit vector.
  const size_t n = groups * HerdArrays::kGroup;
  for (size_t i = 0; i < n; ++i) {
    const float xi = x[i], yi = y[i], zi = z[i];
    const float ex = xi - px, ez = zi - pz;
    const float playerDistance = std::sqrt(ex * ex + yi * yi + ez * ez);
    const int32_t run = running[i] | (playerDistance <= 15.0f ? 1 : 0);
    const float speed = run ? 2.5f : 1.0f;
    const float timer = idleTimer[i];
    const int32_t k = index[i];
    const int32_t idling = timer > 0.0f;
    // Corners in the order (-10,-10), (+10,-10), (+10,+10), (-10,+10).
    const float wx = homeX[i] + (((k == 1) | (k == 2)) ? 10.0f : -10.0f);
    const float wz = homeZ[i] + (k >= 2 ? 10.0f : -10.0f);
    const float ux = wx - xi, uz = wz - zi;
    const float d2 = ux * ux + yi * yi + uz * uz;
    const float dist = std::sqrt(d2);
    // Bitwise, not logical, operators: no branch in the loop.
    const int32_t arrive = (idling ^ 1) & (dist < 0.5f);
    const int32_t move = (idling | arrive) ^ 1;
    const float inv = 1.0f / std::sqrt(d2);
    const float nx = move ? xi + ux * inv * speed * dt : xi;
    const float nz = move ? zi + uz * inv * speed * dt : zi;
    x[i] = nx;
    z[i] = nz;
    y[i] = 0.1f * polySin(0.05f * nx) * polyCos(0.05f * nz);
    idleTimer[i] = idling ? timer - dt : arrive ? 5.0f : timer;
    index[i] = arrive ? (k + 1) & 3 : k;
    running[i] = run;
    clip[i] = (idling | arrive) ? 2 : run ? 1 : 0;
  }
}

}  // namespace

void HerdArrays::add(float startX, float startZ) {
  if (count == x.size()) {
    // A new block of lanes; until animals take them, the spare ones walk from the origin unread.
    const size_t lanes = count + kLanes;
    for (auto* a : {&x, &y, &z, &homeX, &homeZ, &idleTimer}) a->resize(lanes, 0.0f);
    for (auto* a : {&index, &running, &clip}) a->resize(lanes, 0);
  }
  x[count] = startX;
  y[count] = herdGround(startX, startZ);
  z[count] = startZ;
  homeX[count] = startX;
  homeZ[count] = startZ;
  ++count;
}

float herdGround(float x, float z) { return 0.1f * polySin(0.05f * x) * polyCos(0.05f * z); }

void stepHerd(HerdArrays& h, float playerX, float playerZ, float dt) {
  stepArrays(h.x.data(), h.y.data(), h.z.data(), h.homeX.data(), h.homeZ.data(), h.idleTimer.data(), h.index.data(),
             h.running.data(), h.clip.data(), (h.count + HerdArrays::kGroup - 1) / HerdArrays::kGroup, playerX, playerZ,
             dt);
}

}  // namespace wildpath
