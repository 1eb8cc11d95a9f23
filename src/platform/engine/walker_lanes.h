// The ground walkers' hot state, one array per field (index i is one walker), and the one pass that
// steps them all a frame: the move along the path, the terrain under the feet, the turn to the way
// they go, the watched point's distance, arrival at the route point, the pause there and the run.
// The pass is branch-free so that it vectorises; it is built for AVX-512, AVX2, SSE4.2 and the
// plain target (WebAssembly SIMD in the browser), and every build gives the same bits: only
// additions, products, quotients, square roots, comparisons and selects, never fused.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/cache_line_allocator.h"

namespace engine {

struct WalkerLanes {
  /// Lanes allocated together: a multiple of the widest vector, on whole cache lines. The lanes past
  /// the last walker are stepped with the rest and read by no one, so the pass has no scalar tail.
  static constexpr size_t kBlock = 16;
  /// The watched points one pass measures against (a lane names one, or none with -1).
  static constexpr int kWatchers = 4;

  // flags: the walker's state
  static constexpr int32_t kWalk = 1;           ///< walking its route
  static constexpr int32_t kRun = 2;            ///< running its route (for good)
  static constexpr int32_t kPaused = 4;         ///< a pause at a route point is counting down
  static constexpr int32_t kTurns = 8;          ///< turns to face the way it goes
  static constexpr int32_t kFacesWatcher = 16;  ///< while it runs, faces its watched point instead
  static constexpr int32_t kHeld = 32;          ///< holds still on its path
  static constexpr int32_t kHasGoal = 64;       ///< has a path corner to walk to
  static constexpr int32_t kGoalSet = 128;      ///< its path leads to its current route point
  static constexpr int32_t kMoves = 256;        ///< has legs: walks paths and arrives (else it only measures)
  static constexpr int32_t kHasRoute = 512;     ///< has a route point to head for

  // events: what happened to it this frame, for the scalar work after the pass
  static constexpr int32_t kArrived = 1;    ///< came within its stopping distance of the route point
  static constexpr int32_t kCorner = 2;     ///< reached its path corner
  static constexpr int32_t kPauseOver = 4;  ///< its pause ended
  static constexpr int32_t kScared = 8;     ///< started running
  static constexpr int32_t kNewGoal = 16;   ///< walks on and needs a path to its route point

  LaneArray<float> x, y, z;        ///< world position
  LaneArray<float> yaw;            ///< heading about world up, radians in [-π, π] (0 looks along +z)
  LaneArray<float> gx, gy, gz;     ///< the path corner it walks to
  LaneArray<float> rest;           ///< length of the path beyond that corner
  LaneArray<float> wx, wy, wz;     ///< the route point it heads for
  LaneArray<float> speed;          ///< walking speed, units per second
  LaneArray<float> runSpeed;       ///< running speed
  LaneArray<float> stop;           ///< stopping distance: strictly within it of the route point, it arrives
  LaneArray<float> reach;          ///< the watched point at or within this distance makes it run
  LaneArray<float> turn;           ///< turning rate, radians per second
  LaneArray<float> pause;          ///< seconds of pause left
  LaneArray<float> watched;        ///< distance to its watched point (kept when it has none)
  LaneArray<float> routeDistance;  ///< distance to its route point when it last measured it
  LaneArray<int32_t> watcher;      ///< its watched point, 0 to kWatchers - 1, or -1
  LaneArray<int32_t> flags;
  LaneArray<int32_t> events;

  size_t count = 0;  ///< walkers; the arrays hold count rounded up to kBlock

  /// Append a lane (zeroed, no flags, no watcher); returns its index.
  size_t append();
  /// Move lane `from` into lane `to` (the last lane into a freed one).
  void moveLane(size_t from, size_t to);
  /// Drop the last lane.
  void popLane();

  /// What one frame of the pass reads besides the lanes.
  struct Frame {
    float dt = 0.0f;
    float pauseSeconds = 5.0f;
    float watchX[kWatchers] = {}, watchY[kWatchers] = {}, watchZ[kWatchers] = {};
    /// The ground: a height field of res × res samples over size from its corner at origin, or
    /// none (walkers then move in straight lines in three dimensions and keep their height).
    const float* heights = nullptr;
    int res = 0;
    float sizeX = 1.0f, sizeZ = 1.0f;
    float originX = 0.0f, originY = 0.0f, originZ = 0.0f;
    bool ground = false;
  };
  /// The heading, as the pass reckons it, of a direction on the ground (0 along +z).
  static float headingOf(float dx, float dz);
  /// The pass's sine and cosine (polynomials, within 3e-7 of the library's for |a| up to a few
  /// hundred): the same bits on every build and compiler, where the library's differ.
  static float sine(float a);
  static float cosine(float a);
  /// sin and cos of half a heading: the rotation about world up is (cos, 0, sin, 0) as (w, x, y, z).
  static void halfTurn(float yaw, float& sinHalf, float& cosHalf);
  /// Vector widths the pass is built for on this machine, widest first; 1 is the plain build.
  static int widest();
  /// Step every lane a frame with vectors of at most `width` floats (16, 8, 4; anything else takes
  /// the plain build). Every width gives the same bits.
  void step(const Frame& frame, int width);
};

}  // namespace engine
