// The walkers' pass (walker_lanes.h) and its builds for each vector width.
#include <cmath>

#include "platform/engine/lane_math.h"
#include "platform/engine/walker_lanes.h"

namespace engine {

namespace {

using namespace lane_math;

// The turn a walker leaves undone, radians.
constexpr float kAligned = 0.00283f;
// A pause may end a hair early rather than a whole frame late from the rounding of the seconds
// taken off it frame by frame (a millisecond: less than any frame).
constexpr float kPauseEpsilon = 1e-3f;

struct Lanes {
  float *x, *y, *z, *yaw;
  const float *gx, *gy, *gz, *rest;
  const float *wx, *wy, *wz;
  const float *speed, *runSpeed, *stop, *reach, *turn;
  float *pause, *watched, *routeDistance;
  const int32_t* watcher;
  int32_t *flags, *events;
};

// One frame of lanes [0, n). Selects in place of branches, bitwise in place of logical operators:
// no branch in the loop.
[[gnu::always_inline]] inline void stepLanes(float* __restrict xs, float* __restrict ys, float* __restrict zs,
                                             float* __restrict yaws, const float* __restrict gxs,
                                             const float* __restrict gys, const float* __restrict gzs,
                                             const float* __restrict rests, const float* __restrict wxs,
                                             const float* __restrict wys, const float* __restrict wzs,
                                             const float* __restrict speeds, const float* __restrict runSpeeds,
                                             const float* __restrict stops, const float* __restrict reaches,
                                             const float* __restrict turnRates, float* __restrict pauses,
                                             float* __restrict watcheds, float* __restrict routeDistances,
                                             const int32_t* __restrict watchers, int32_t* __restrict flagss,
                                             int32_t* __restrict eventss, size_t n, const WalkerLanes::Frame& frame) {
  using L = WalkerLanes;
  // A copy the lanes' stores cannot alias, so its fields stay in registers.
  const WalkerLanes::Frame f = frame;
  const float dt = f.dt;
  const int32_t ground = f.ground ? 1 : 0;
  // Over the ground a walker steps on x and z only (the ground gives the height): a product, since
  // a select on a condition the loop does not vary keeps it from vectorising.
  const float climbs = f.ground ? 0.0f : 1.0f;
  const int32_t ticking = dt > 0.0f ? 1 : 0;
  const float cellsX = static_cast<float>(f.res - 1) / f.sizeX, cellsZ = static_cast<float>(f.res - 1) / f.sizeZ;
  for (size_t i = 0; i < n; ++i) {
    const int32_t fl = flagss[i];
    const float x0 = xs[i], y0 = ys[i], z0 = zs[i], yaw0 = yaws[i];
    const int32_t running = (fl & L::kRun) != 0;

    // The legs: a step along the path toward its corner, unless the path left is within the
    // stopping distance (compared squared: one square root fewer).
    const float ax = gxs[i] - x0, az = gzs[i] - z0, dy = gys[i] - y0;
    const float ay = dy * climbs;
    const float stop = stops[i];
    const float margin = stop - rests[i];
    const int32_t within = (margin >= 0.0f) & (ax * ax + dy * dy + az * az <= margin * margin);
    const int32_t go =
        ((fl & (L::kHasGoal | L::kHeld | L::kMoves)) == (L::kHasGoal | L::kMoves)) & ticking & (within ^ 1);
    // Every load unconditional: a load under a condition keeps the loop from vectorising.
    const float walkSpeed = speeds[i], runSpeed = runSpeeds[i];
    const float step = (running ? runSpeed : walkSpeed) * dt;
    const float len = std::sqrt(ax * ax + ay * ay + az * az);
    const int32_t there = len <= step;
    const float k = step / len;
    const float nx = go ? (there ? x0 + ax : x0 + ax * k) : x0;
    float ny = go ? (there ? y0 + ay : y0 + ay * k) : y0;
    const float nz = go ? (there ? z0 + az : z0 + az * k) : z0;
    const float hy = groundHeight(f, cellsX, cellsZ, nx, nz);
    ny = (go & ground) ? hy : ny;

    // The watched point.
    const int32_t w = watchers[i];
    static_assert(L::kWatchers == 4);
    const int32_t w1 = w == 1, w2 = w == 2, w3 = w == 3;
    float px = f.watchX[0], py = f.watchY[0], pz = f.watchZ[0];
    px = w1 ? f.watchX[1] : px;
    py = w1 ? f.watchY[1] : py;
    pz = w1 ? f.watchZ[1] : pz;
    px = w2 ? f.watchX[2] : px;
    py = w2 ? f.watchY[2] : py;
    pz = w2 ? f.watchZ[2] : pz;
    px = w3 ? f.watchX[3] : px;
    py = w3 ? f.watchY[3] : py;
    pz = w3 ? f.watchZ[3] : pz;
    const int32_t seen = w >= 0;
    const float ex = nx - px, ey = ny - py, ez = nz - pz;
    const float watched = std::sqrt(ex * ex + ey * ey + ez * ez);
    const float watchedBefore = watcheds[i];
    watcheds[i] = seen ? watched : watchedBefore;

    // The turn: toward the way it went, at most its rate; or, running, it may face the watched
    // point instead. One heading is worked out, for whichever applies.
    const float fx = px - nx, fz = pz - nz;
    const int32_t faces = running & ((fl & L::kFacesWatcher) != 0) & seen & (fx * fx + fz * fz > 0.0f);
    const float mx = nx - x0, mz = nz - z0;
    const float want = polyAtan2(faces ? fx : mx, faces ? fz : mz);
    const int32_t turns = go & ((fl & L::kTurns) != 0) & (mx * mx + mz * mz > 1e-12f);
    const float off = wrapAngle(want - yaw0);
    const float most = turnRates[i] * dt;
    const float toward = ((off <= most) & (off >= -most)) ? want : wrapAngle(yaw0 + (off > 0.0f ? most : -most));
    // Nearly facing its way already (within a sixth of a degree), it keeps its heading.
    const int32_t aside = (off > kAligned) | (off < -kAligned);
    const float yaw = faces ? want : (turns & aside) ? toward : yaw0;

    // The route: measured before the feet are set on the ground, then set there.
    const int32_t heading = (((fl & (L::kWalk | L::kRun)) != 0) & ((fl & L::kHasRoute) != 0));
    const float rx = nx - wxs[i], ry = ny - wys[i], rz = nz - wzs[i];
    const float routeDistance = std::sqrt(rx * rx + ry * ry + rz * rz);
    const float routeBefore = routeDistances[i];
    routeDistances[i] = heading ? routeDistance : routeBefore;
    ny = (heading & ground) ? hy : ny;
    const int32_t legs = heading & ((fl & L::kMoves) != 0);
    const int32_t arrive = legs & (routeDistance < stop);
    const int32_t newGoal = legs & (arrive ^ 1) & ((fl & L::kGoalSet) == 0);

    // The scare, then the pause: one begun this frame counts from the next.
    const int32_t scare = seen & (watched <= reaches[i]);
    const int32_t wasPaused = (fl & L::kPaused) != 0;
    int32_t out = arrive ? (fl & ~L::kWalk) | L::kPaused : fl;
    out = scare ? (out | L::kRun) & ~L::kWalk : out;
    const float pauseBefore = pauses[i];
    const float pauseLeft = arrive ? f.pauseSeconds : wasPaused ? pauseBefore - dt : pauseBefore;
    const int32_t over = (arrive ^ 1) & wasPaused & (pauseLeft <= kPauseEpsilon);
    out = over ? (out & ~L::kPaused) | ((out & L::kRun) ? 0 : L::kWalk) : out;

    xs[i] = nx;
    ys[i] = ny;
    zs[i] = nz;
    yaws[i] = yaw;
    pauses[i] = pauseLeft;
    flagss[i] = out;
    eventss[i] = (arrive ? L::kArrived : 0) | ((go & there) ? L::kCorner : 0) | (over ? L::kPauseOver : 0) |
                 ((scare & (running ^ 1)) ? L::kScared : 0) | (newGoal ? L::kNewGoal : 0);
  }
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define WP_WALKER_WIDTHS 1
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw,prefer-vector-width=512"))) void step16(
    const Lanes& l, size_t n, const WalkerLanes::Frame& f) {
  stepLanes(l.x, l.y, l.z, l.yaw, l.gx, l.gy, l.gz, l.rest, l.wx, l.wy, l.wz, l.speed, l.runSpeed, l.stop, l.reach,
            l.turn, l.pause, l.watched, l.routeDistance, l.watcher, l.flags, l.events, n, f);
}
__attribute__((target("avx2"))) void step8(const Lanes& l, size_t n, const WalkerLanes::Frame& f) {
  stepLanes(l.x, l.y, l.z, l.yaw, l.gx, l.gy, l.gz, l.rest, l.wx, l.wy, l.wz, l.speed, l.runSpeed, l.stop, l.reach,
            l.turn, l.pause, l.watched, l.routeDistance, l.watcher, l.flags, l.events, n, f);
}
__attribute__((target("sse4.2"))) void step4(const Lanes& l, size_t n, const WalkerLanes::Frame& f) {
  stepLanes(l.x, l.y, l.z, l.yaw, l.gx, l.gy, l.gz, l.rest, l.wx, l.wy, l.wz, l.speed, l.runSpeed, l.stop, l.reach,
            l.turn, l.pause, l.watched, l.routeDistance, l.watcher, l.flags, l.events, n, f);
}
#endif
void stepPlain(const Lanes& l, size_t n, const WalkerLanes::Frame& f) {
  stepLanes(l.x, l.y, l.z, l.yaw, l.gx, l.gy, l.gz, l.rest, l.wx, l.wy, l.wz, l.speed, l.runSpeed, l.stop, l.reach,
            l.turn, l.pause, l.watched, l.routeDistance, l.watcher, l.flags, l.events, n, f);
}

// A field with no samples: the walkers stand at the field's own height.
constexpr float kFlat[4] = {0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

size_t WalkerLanes::append() {
  if (count == x.size()) {
    const size_t lanes = count + kBlock;
    for (auto* a : {&x, &y, &z, &yaw, &gx, &gy, &gz, &rest, &wx, &wy, &wz, &speed, &runSpeed, &stop, &reach, &turn,
                    &pause, &watched, &routeDistance})
      a->resize(lanes, 0.0f);
    for (auto* a : {&flags, &events}) a->resize(lanes, 0);
    watcher.resize(lanes, -1);
  }
  return count++;
}

void WalkerLanes::moveLane(size_t from, size_t to) {
  for (auto* a : {&x, &y, &z, &yaw, &gx, &gy, &gz, &rest, &wx, &wy, &wz, &speed, &runSpeed, &stop, &reach, &turn,
                  &pause, &watched, &routeDistance})
    (*a)[to] = (*a)[from];
  for (auto* a : {&watcher, &flags, &events}) (*a)[to] = (*a)[from];
}

void WalkerLanes::popLane() {
  // The spare lane goes back to standing still, read by no one.
  --count;
  for (auto* a : {&x, &y, &z, &yaw, &gx, &gy, &gz, &rest, &wx, &wy, &wz, &speed, &runSpeed, &stop, &reach, &turn,
                  &pause, &watched, &routeDistance})
    (*a)[count] = 0.0f;
  flags[count] = events[count] = 0;
  watcher[count] = -1;
}

float WalkerLanes::headingOf(float dx, float dz) { return polyAtan2(dx, dz); }

float WalkerLanes::sine(float a) { return polySin(a); }

float WalkerLanes::cosine(float a) { return polySin(a + kHalfPi); }

void WalkerLanes::halfTurn(float yaw, float& sinHalf, float& cosHalf) {
  sinHalf = polySin(0.5f * yaw);
  cosHalf = polySin(0.5f * yaw + kHalfPi);
}

int WalkerLanes::widest() {
#ifdef WP_WALKER_WIDTHS
  if (__builtin_cpu_supports("avx512f")) return 16;
  if (__builtin_cpu_supports("avx2")) return 8;
  if (__builtin_cpu_supports("sse4.2")) return 4;
#endif
  return 1;
}

void WalkerLanes::step(const Frame& frame, int width) {
  if (count == 0) return;
  Frame f = frame;
  if (!f.heights || f.res < 2) {
    f.heights = kFlat;
    f.res = 2;
  }
  const Lanes l{x.data(),
                y.data(),
                z.data(),
                yaw.data(),
                gx.data(),
                gy.data(),
                gz.data(),
                rest.data(),
                wx.data(),
                wy.data(),
                wz.data(),
                speed.data(),
                runSpeed.data(),
                stop.data(),
                reach.data(),
                turn.data(),
                pause.data(),
                watched.data(),
                routeDistance.data(),
                watcher.data(),
                flags.data(),
                events.data()};
  // Whole vectors of the width: the spare lanes up to it are stepped and read by no one. The plain
  // build steps groups of four (a 128-bit vector where the target has one).
#ifdef WP_WALKER_WIDTHS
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
