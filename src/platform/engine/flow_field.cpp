/*
 * Spreads walking distance outward from all the goal cells at once, then turns the distances into
 * one unit direction per cell. The per-cell arrays share a flat index, row by row: z * cols + x.
 * Marking cells changes only their states, so distances and ways stay as they were until the next
 * build. A build clears both but keeps the states, so more cells can be marked and the field built
 * again.
 */
#include "platform/engine/flow_field.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/crowd_lanes.h"

namespace engine {

namespace {

constexpr int32_t kUnreached = -1;
// 14 to 10 stands in for the square root of 2, keeping the distances whole numbers.
constexpr int32_t kStraight = 10, kDiagonal = 14;
constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

}  // namespace

FlowField::FlowField(int cols, int rows, float cell, Vec2 corner)
    : cols_(cols), rows_(rows), cell_(cell), corner_(corner) {
  if (cols < 1 || rows < 1 || cols > 4096 || rows > 4096)
    throw std::invalid_argument("flow field: " + std::to_string(cols) + " x " + std::to_string(rows) +
                                " cells (1 to 4096 a side)");
  // Written as a negated test so that NaN is refused too.
  if (!(cell > 0.0f)) throw std::invalid_argument("flow field: a cell's edge must be above 0");
  const size_t n = static_cast<size_t>(cols) * rows;
  dirX_.assign(n, 0.0f);
  dirZ_.assign(n, 0.0f);
  cells_.assign(n, CrowdLanes::kOpen);
  distance_.assign(n, kUnreached);
}

// With 5 columns, 2-metre cells and the corner at (0, 0), the point (5.5, 2.4) gives u = 2.75 and
// v = 1.2, so column 2, row 1, cell 7, whose centre is (5, 3).
int FlowField::cellAt(Vec2 p) const {
  if (cols_ == 0) return 0;
  const float u = (p.x - corner_.x) / cell_, v = (p.y - corner_.y) / cell_;
  const int cx = std::clamp(static_cast<int>(std::max(u, 0.0f)), 0, cols_ - 1);
  const int cz = std::clamp(static_cast<int>(std::max(v, 0.0f)), 0, rows_ - 1);
  return cz * cols_ + cx;
}

Vec2 FlowField::centre(int cell) const {
  return Vec2(corner_.x + (static_cast<float>(cell % cols_) + 0.5f) * cell_,
              corner_.y + (static_cast<float>(cell / cols_) + 0.5f) * cell_);
}

void FlowField::block(int cell) { cells_[cell] = CrowdLanes::kBlocked; }

// A blocked cell stays blocked, and block overwrites a goal, so blocking wins in either order.
void FlowField::markGoal(int cell) {
  if (cells_[cell] != CrowdLanes::kBlocked) cells_[cell] = CrowdLanes::kGoal;
}

void FlowField::build(Vec2 through) {
  const size_t n = cells_.size();
  std::fill(distance_.begin(), distance_.end(), kUnreached);
  std::fill(dirX_.begin(), dirX_.end(), 0.0f);
  std::fill(dirZ_.begin(), dirZ_.end(), 0.0f);
  // The search: integer distances and ties taken by cell index, so every build agrees.
  using Entry = std::pair<int32_t, int32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (size_t c = 0; c < n; ++c)
    if (cells_[c] == CrowdLanes::kGoal) {
      distance_[c] = 0;
      open.push({0, static_cast<int32_t>(c)});
    }
  auto closed = [&](int x, int z) {
    return x < 0 || z < 0 || x >= cols_ || z >= rows_ || cells_[z * cols_ + x] == CrowdLanes::kBlocked;
  };
  while (!open.empty()) {
    const auto [d, c] = open.top();
    open.pop();
    // A cell is queued again whenever a shorter distance turns up; its older, longer entries are
    // dropped here.
    if (d != distance_[c]) continue;
    const int cx = c % cols_, cz = c / cols_;
    for (const auto& s : kSteps) {
      const int x = cx + s[0], z = cz + s[1];
      if (closed(x, z)) continue;
      const bool diagonal = s[0] != 0 && s[1] != 0;
      // A diagonal step needs both cells beside it open, or walkers would cut through a wall's
      // corner.
      if (diagonal && (closed(cx + s[0], cz) || closed(cx, cz + s[1]))) continue;
      const int32_t next = d + (diagonal ? kDiagonal : kStraight);
      const int at = z * cols_ + x;
      if (distance_[at] == kUnreached || next < distance_[at]) {
        distance_[at] = next;
        open.push({next, at});
      }
    }
  }
  // The ways: down the distance's slope (central differences, a closed or unreached neighbour
  // reading as a step uphill, which also turns the flow off walls), else to the nearest neighbour.
  const float throughLength = std::sqrt(through.x * through.x + through.y * through.y);
  const Vec2 onward = throughLength > 0.0f ? through / throughLength : Vec2(0.0f);
  for (int cz = 0; cz < rows_; ++cz)
    for (int cx = 0; cx < cols_; ++cx) {
      const int c = cz * cols_ + cx;
      if (cells_[c] == CrowdLanes::kGoal) {
        dirX_[c] = onward.x;
        dirZ_[c] = onward.y;
        continue;
      }
      const int32_t here = distance_[c];
      if (cells_[c] == CrowdLanes::kBlocked || here == kUnreached) continue;
      auto at = [&](int x, int z) {
        if (closed(x, z) || distance_[z * cols_ + x] == kUnreached) return static_cast<float>(here + kStraight);
        return static_cast<float>(distance_[z * cols_ + x]);
      };
      // Lower minus higher index makes the way point downhill: 30 on the left and 10 on the right
      // give gx = 20, toward +x.
      float gx = at(cx - 1, cz) - at(cx + 1, cz);
      float gz = at(cx, cz - 1) - at(cx, cz + 1);
      float len = std::sqrt(gx * gx + gz * gz);
      // Opposite slopes can cancel: midway between two goals in a one-row corridor, both sides
      // read 10. The first lowest neighbour in kSteps order then wins, here +x. A reached cell
      // that is no goal has a lower neighbour, the one the search came from.
      if (!(len > 0.0f)) {
        int32_t best = here;
        for (const auto& s : kSteps) {
          const int x = cx + s[0], z = cz + s[1];
          if (closed(x, z) || distance_[z * cols_ + x] == kUnreached || distance_[z * cols_ + x] >= best) continue;
          best = distance_[z * cols_ + x];
          gx = static_cast<float>(s[0]);
          gz = static_cast<float>(s[1]);
        }
        len = std::sqrt(gx * gx + gz * gz);
      }
      if (len > 0.0f) {
        dirX_[c] = gx / len;
        dirZ_[c] = gz / len;
      }
    }
}

}  // namespace engine
