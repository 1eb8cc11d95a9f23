// A grid of ways toward a goal, worked out once: every open cell holds the unit direction down the
// walking distance to the nearest goal cell (an eight-way search over the grid, obstacles and water
// closed, no corner cut past a closed cell), so a whole crowd steers by one look-up each rather
// than a path search each. The crowd's pass (crowd_lanes.h) reads its arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/cache_line_allocator.h"
#include "platform/engine/math.h"

namespace engine {

class FlowField {
 public:
  /// An empty field: every position reads its one open cell, which has no way.
  FlowField() = default;
  /// cols × rows cells of `cell` metres from the corner (x, z) of cell 0; all open.
  FlowField(int cols, int rows, float cell, Vec2 corner);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  float cell() const { return cell_; }
  Vec2 corner() const { return corner_; }

  /// The cell holding a point (clamped onto the field) and a cell's centre.
  int cellAt(Vec2 p) const;
  Vec2 centre(int cell) const;

  /// Mark cells before `build`.
  void block(int cell);
  void markGoal(int cell);
  /// Work out every cell's way; the ways of goal cells are `through` (normalised), where the crowd
  /// walks on once it has crossed. Without a goal every cell has no way.
  void build(Vec2 through);

  /// A cell's state (CrowdLanes::kOpen, kBlocked, kGoal), its way, and its distance from the goal in
  /// tenths of a cell (straight steps 10, diagonal 14; -1 where the goal cannot be reached).
  int32_t state(int cell) const { return cells_[cell]; }
  Vec2 way(int cell) const { return Vec2(dirX_[cell], dirZ_[cell]); }
  int32_t distance(int cell) const { return distance_[cell]; }

  const float* dirX() const { return dirX_.data(); }
  const float* dirZ() const { return dirZ_.data(); }
  const int32_t* cells() const { return cells_.data(); }

 private:
  int cols_ = 0, rows_ = 0;
  float cell_ = 1.0f;
  Vec2 corner_{0.0f};
  LaneArray<float> dirX_, dirZ_;
  LaneArray<int32_t> cells_;
  std::vector<int32_t> distance_;
};

}  // namespace engine
