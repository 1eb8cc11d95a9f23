// The crowd's pass (crowd_lanes.h) and its builds for each vector width.
#include <cmath>

#include "platform/engine/crowd_lanes.h"
#include "platform/engine/lane_math.h"

namespace engine {

namespace {

using namespace lane_math;

// Below this speed (squared) an animal keeps its heading: standing still has no way.
constexpr float kStill = 1e-4f;

struct Lanes {
  float *x, *y, *z, *vx, *vz, *yaw;
  const float *speed, *runSpeed;
  float* panic;
  const float *fleeX, *fleeZ;
  int32_t* events;
};

// The field's cell under a point, clamped onto the field.
[[gnu::always_inline]] inline int cellAt(const CrowdLanes::Frame& f, float inverse, float x, float z) {
  const float lastX = static_cast<float>(f.cols - 1), lastZ = static_cast<float>(f.rows - 1);
  const float u = (x - f.fieldX) * inverse, v = (z - f.fieldZ) * inverse;
  const float cu = u < 0.0f ? 0.0f : lastX < u ? lastX : u;
  const float cv = v < 0.0f ? 0.0f : lastZ < v ? lastZ : v;
  return static_cast<int>(cv) * f.cols + static_cast<int>(cu);
}

// One frame of lanes [0, n): selects in place of branches, every load unconditional.
[[gnu::always_inline]] inline void stepLanes(float* __restrict xs, float* __restrict ys, float* __restrict zs,
                                             float* __restrict vxs, float* __restrict vzs, float* __restrict yaws,
                                             const float* __restrict speeds, const float* __restrict runSpeeds,
                                             float* __restrict panics, const float* __restrict fleeXs,
                                             const float* __restrict fleeZs, int32_t* __restrict eventss, size_t n,
                                             const CrowdLanes::Frame& frame) {
  using L = CrowdLanes;
  // A copy the lanes' stores cannot alias, so its fields stay in registers.
  const CrowdLanes::Frame f = frame;
  const float dt = f.dt;
  const float inverse = 1.0f / f.cell;
  const float share = f.ease * dt < 1.0f ? f.ease * dt : 1.0f;
  const float radius = f.repelRadius;
  const float pushPerMetre = radius > 0.0f ? f.repelSpeed / radius : 0.0f;
  const float grounded = f.ground ? 1.0f : 0.0f;
  const float cellsX = static_cast<float>(f.res - 1) / f.sizeX, cellsZ = static_cast<float>(f.res - 1) / f.sizeZ;
  const float* __restrict dirX = f.dirX;
  const float* __restrict dirZ = f.dirZ;
  const int32_t* __restrict cells = f.cells;
  for (size_t i = 0; i < n; ++i) {
    const float x0 = xs[i], y0 = ys[i], z0 = zs[i], yaw0 = yaws[i];
    const float panic0 = panics[i];
    const int32_t flees = panic0 > 0.0f;

    // The way it wants: along the flow at its speed, or away from the shot at its run.
    const int here = cellAt(f, inverse, x0, z0);
    const float walk = speeds[i], run = runSpeeds[i];
    const float flowX = dirX[here], flowZ = dirZ[here], awayX = fleeXs[i], awayZ = fleeZs[i];
    float wantX = flees ? awayX * run : flowX * walk;
    float wantZ = flees ? awayZ * run : flowZ * walk;

    // Parting round the vehicle: a push straight away from it, strongest at its centre.
    const float ex = x0 - f.vehicleX, ez = z0 - f.vehicleZ;
    const float d2 = ex * ex + ez * ez;
    const float d = std::sqrt(d2);
    const int32_t near = (d < radius) & (d > 0.0f);
    const float push = near ? (radius - d) * pushPerMetre / d : 0.0f;
    wantX = wantX + ex * push;
    wantZ = wantZ + ez * push;

    // The velocity eases toward the wanted one, then the step, refused into a blocked cell.
    const float vx0 = vxs[i], vz0 = vzs[i];
    const float vx = vx0 + (wantX - vx0) * share;
    const float vz = vz0 + (wantZ - vz0) * share;
    const float tx = x0 + vx * dt, tz = z0 + vz * dt;
    const int32_t state = cells[cellAt(f, inverse, tx, tz)];
    const int32_t blocked = state == L::kBlocked;
    const float nx = blocked ? x0 : tx;
    const float nz = blocked ? z0 : tz;
    const float hy = groundHeight(f, cellsX, cellsZ, nx, nz);
    const float ny = hy * grounded + y0 * (1.0f - grounded);

    const float moving = vx * vx + vz * vz;
    const float yaw = (moving > kStill) & (blocked ^ 1) ? polyAtan2(vx, vz) : yaw0;
    const float left = panic0 - dt;

    xs[i] = nx;
    ys[i] = ny;
    zs[i] = nz;
    vxs[i] = blocked ? 0.0f : vx;
    vzs[i] = blocked ? 0.0f : vz;
    yaws[i] = yaw;
    panics[i] = left > 0.0f ? left : 0.0f;
    eventss[i] = (state == L::kGoal ? L::kArrived : 0) | (blocked ? L::kStopped : 0);
  }
}

#define WP_CROWD_STEP(l, n, f) \
  stepLanes(l.x, l.y, l.z, l.vx, l.vz, l.yaw, l.speed, l.runSpeed, l.panic, l.fleeX, l.fleeZ, l.events, n, f)

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define WP_CROWD_WIDTHS 1
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw,prefer-vector-width=512"))) void step16(
    const Lanes& l, size_t n, const CrowdLanes::Frame& f) {
  WP_CROWD_STEP(l, n, f);
}
__attribute__((target("avx2"))) void step8(const Lanes& l, size_t n, const CrowdLanes::Frame& f) {
  WP_CROWD_STEP(l, n, f);
}
__attribute__((target("sse4.2"))) void step4(const Lanes& l, size_t n, const CrowdLanes::Frame& f) {
  WP_CROWD_STEP(l, n, f);
}
#endif
void stepPlain(const Lanes& l, size_t n, const CrowdLanes::Frame& f) { WP_CROWD_STEP(l, n, f); }

// A field of one open cell with no way, and a ground of its own height: the crowd then stands.
constexpr float kNoWay[1] = {0.0f};
constexpr int32_t kOneCell[1] = {CrowdLanes::kOpen};
constexpr float kFlat[4] = {0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

size_t CrowdLanes::append() {
  if (count == x.size()) {
    const size_t lanes = count + kBlock;
    for (auto* a : {&x, &y, &z, &vx, &vz, &yaw, &speed, &runSpeed, &panic, &fleeX, &fleeZ}) a->resize(lanes, 0.0f);
    events.resize(lanes, 0);
  }
  return count++;
}

void CrowdLanes::moveLane(size_t from, size_t to) {
  for (auto* a : {&x, &y, &z, &vx, &vz, &yaw, &speed, &runSpeed, &panic, &fleeX, &fleeZ}) (*a)[to] = (*a)[from];
  events[to] = events[from];
}

void CrowdLanes::popLane() {
  --count;
  for (auto* a : {&x, &y, &z, &vx, &vz, &yaw, &speed, &runSpeed, &panic, &fleeX, &fleeZ}) (*a)[count] = 0.0f;
  events[count] = 0;
}

int CrowdLanes::widest() {
#ifdef WP_CROWD_WIDTHS
  if (__builtin_cpu_supports("avx512f")) return 16;
  if (__builtin_cpu_supports("avx2")) return 8;
  if (__builtin_cpu_supports("sse4.2")) return 4;
#endif
  return 1;
}

void CrowdLanes::step(const Frame& frame, int width) {
  if (count == 0) return;
  Frame f = frame;
  if (!f.dirX || !f.dirZ || !f.cells || f.cols < 1 || f.rows < 1 || !(f.cell > 0.0f)) {
    f.dirX = f.dirZ = kNoWay;
    f.cells = kOneCell;
    f.cols = f.rows = 1;
    f.cell = 1.0f;
  }
  if (!f.heights || f.res < 2) {
    f.heights = kFlat;
    f.res = 2;
  }
  const Lanes l{x.data(),     y.data(),        z.data(),     vx.data(),    vz.data(),    yaw.data(),
                speed.data(), runSpeed.data(), panic.data(), fleeX.data(), fleeZ.data(), events.data()};
#ifdef WP_CROWD_WIDTHS
  const size_t w = width >= 16 ? 16 : width >= 8 ? 8 : width >= 4 ? 4 : 1;
  const size_t n = (count + w - 1) / w * w;
  if (w == 16) return step16(l, n, f);
  if (w == 8) return step8(l, n, f);
  if (w == 4) return step4(l, n, f);
#else
  (void)width;
#endif
  stepPlain(l, (count + 3) / 4 * 4, f);
}

}  // namespace engine
