// A migrating crowd's hot state, one array per field (index i is one animal), and the one pass that
// steps them all a frame: the way the flow field gives at the animal's cell (or, fleeing, away from
// a shot), a push away from the vehicle, the velocity eased toward that, the step (refused into a
// blocked cell), the ground under the feet and the heading. Like the walkers' pass it is
// branch-free, built for AVX-512, AVX2, SSE4.2 and the plain target (WebAssembly SIMD in the
// browser), and every build gives the same bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/cache_line_allocator.h"

namespace engine {

struct CrowdLanes {
  /// Lanes allocated together: a multiple of the widest vector; the spare lanes are stepped and read
  /// by no one.
  static constexpr size_t kBlock = 16;

  // A flow field cell's state.
  static constexpr int32_t kOpen = 0;
  static constexpr int32_t kBlocked = 1;  ///< no animal steps into it (obstacle, water, off the field)
  static constexpr int32_t kGoal = 2;     ///< the crossing: an animal that steps in has arrived

  // events: what happened to an animal this frame
  static constexpr int32_t kArrived = 1;  ///< stepped into a goal cell
  static constexpr int32_t kStopped = 2;  ///< its step would have entered a blocked cell

  LaneArray<float> x, y, z;       ///< world position
  LaneArray<float> vx, vz;        ///< velocity on the ground, units per second
  LaneArray<float> yaw;           ///< heading about world up, radians in [-π, π] (0 looks along +z)
  LaneArray<float> speed;         ///< walking speed along the flow
  LaneArray<float> runSpeed;      ///< fleeing speed
  LaneArray<float> panic;         ///< seconds of flight left
  LaneArray<float> fleeX, fleeZ;  ///< the way it flees (unit length)
  LaneArray<int32_t> events;

  size_t count = 0;  ///< animals; the arrays hold count rounded up to kBlock

  /// Append a lane (zeroed); returns its index.
  size_t append();
  /// Move lane `from` into lane `to`.
  void moveLane(size_t from, size_t to);
  /// Drop the last lane.
  void popLane();

  /// What one frame of the pass reads besides the lanes.
  struct Frame {
    float dt = 0.0f;
    /// How quickly velocity follows the wanted one, per second (the share of the gap closed in a
    /// frame is at most 1).
    float ease = 4.0f;
    /// The flow field: cols × rows cells of `cell` metres from (fieldX, fieldZ), each a unit
    /// direction (or none) and a state. Positions off the field read its nearest edge cell.
    const float* dirX = nullptr;
    const float* dirZ = nullptr;
    const int32_t* cells = nullptr;
    int cols = 0, rows = 0;
    float fieldX = 0.0f, fieldZ = 0.0f, cell = 1.0f;
    /// The vehicle the crowd parts round: within `repelRadius` of it an animal is pushed away, up to
    /// `repelSpeed` at its centre.
    float vehicleX = 0.0f, vehicleZ = 0.0f, repelRadius = 0.0f, repelSpeed = 0.0f;
    /// The ground, as the walkers' pass reads it; none keeps each animal's height.
    const float* heights = nullptr;
    int res = 0;
    float sizeX = 1.0f, sizeZ = 1.0f;
    float originX = 0.0f, originY = 0.0f, originZ = 0.0f;
    bool ground = false;
  };
  /// Vector widths the pass is built for on this machine, widest first; 1 is the plain build.
  static int widest();
  /// Step every lane a frame with vectors of at most `width` floats (16, 8, 4; else the plain
  /// build). Every width gives the same bits.
  void step(const Frame& frame, int width);
};

}  // namespace engine
