/*
 * Keeps a crowd of animals as parallel lanes, steps them together over a flow field and a ground,
 * and answers range and ray queries about them. A step gathers field, ground, vehicle and tuning
 * values into one frame for the lane code, then sends arrivals back to their sources. Queries
 * share a grid of lane numbers by field cell, rebuilt on the first query after indexed_ is
 * cleared. Whatever moves or adds animals or swaps the field must clear that flag. Even the const
 * queries write to this shared state, so they must run one at a time.
 */
#include "platform/engine/crowd.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/lane_math.h"
#include "platform/engine/terrain.h"

namespace engine {

Crowd::Crowd() : width_(CrowdLanes::widest()) {}

size_t Crowd::add(const Animal& a) {
  const size_t i = lanes_.append();
  lanes_.x[i] = a.position.x;
  lanes_.y[i] = a.position.y;
  lanes_.z[i] = a.position.z;
  lanes_.yaw[i] = a.yaw;
  lanes_.speed[i] = a.speed;
  lanes_.runSpeed[i] = a.runSpeed;
  // source_ and kind_ grow in step with the lanes, so one lane number reaches all of them.
  source_.push_back(a.source);
  kind_.push_back(a.kind);
  indexed_ = false;
  return i;
}

void Crowd::setField(FlowField field) {
  field_ = std::move(field);
  indexed_ = false;
}

// The frame borrows the terrain's height array and copies the rest, so call this again after the
// terrain moves or its heights are reallocated, and with null before it is destroyed. With too few
// heights or an empty size, only the ground flag and origin are set.
void Crowd::setGround(const Terrain* t) {
  ground_ = CrowdLanes::Frame{};
  if (!t) return;
  ground_.ground = true;
  const Vec3 o = t->position();
  ground_.originX = o.x;
  ground_.originY = o.y;
  ground_.originZ = o.z;
  if (t->resolution >= 2 && t->heights.size() >= static_cast<size_t>(t->resolution) * t->resolution &&
      t->size.x > 0.0f && t->size.y > 0.0f) {
    ground_.heights = t->heights.data();
    ground_.res = t->resolution;
    ground_.sizeX = t->size.x;
    ground_.sizeZ = t->size.y;
  }
}

void Crowd::step(float dt) {
  CrowdLanes::Frame f = ground_;
  f.dt = dt;
  f.ease = ease;
  if (field_.cols() > 0) {
    f.dirX = field_.dirX();
    f.dirZ = field_.dirZ();
    f.cells = field_.cells();
    f.cols = field_.cols();
    f.rows = field_.rows();
    f.fieldX = field_.corner().x;
    f.fieldZ = field_.corner().y;
    f.cell = field_.cell();
  }
  f.vehicleX = vehicle_.x;
  f.vehicleZ = vehicle_.y;
  f.repelRadius = repelRadius;
  f.repelSpeed = repelSpeed;
  lanes_.step(f, width_);
  indexed_ = false;
  // The crossed walk on from their sources, in lane order; a fleeing one stops fleeing.
  for (size_t i = 0; i < lanes_.count; ++i) {
    // Only x and z go back to the source, whose y component holds the world z.
    if ((lanes_.events[i] & CrowdLanes::kArrived) == 0) continue;
    ++crossed_;
    lanes_.x[i] = source_[i].x;
    lanes_.z[i] = source_[i].y;
    lanes_.vx[i] = lanes_.vz[i] = 0.0f;
    lanes_.panic[i] = 0.0f;
  }
}

// A counting sort of lanes by cell. With 2, 0 and 1 animals in three cells, the counts 0, 2, 0, 1
// sum to 0, 2, 2, 3, so cell 2 owns byCell_ from 2 up to 3. Lanes stay ascending within a cell.
void Crowd::index() const {
  if (indexed_) return;
  const size_t cells = field_.cols() > 0 ? static_cast<size_t>(field_.cols()) * field_.rows() : 1;
  cellStart_.assign(cells + 1, 0);
  byCell_.resize(lanes_.count);
  std::vector<uint32_t> at(lanes_.count);
  for (size_t i = 0; i < lanes_.count; ++i) {
    at[i] = static_cast<uint32_t>(field_.cellAt(Vec2(lanes_.x[i], lanes_.z[i])));
    ++cellStart_[at[i] + 1];
  }
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  // A separate cursor per cell, because cellStart_ must keep the starts for the queries.
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < lanes_.count; ++i) byCell_[fill[at[i]]++] = static_cast<uint32_t>(i);
  visited_.assign(cells, 0);
  visit_ = 0;
  indexed_ = true;
}

void Crowd::near(Vec2 at, float radius, std::vector<size_t>& out) const {
  out.clear();
  if (lanes_.count == 0 || !(radius > 0.0f)) return;
  index();
  const int cols = std::max(field_.cols(), 1), rows = std::max(field_.rows(), 1);
  // The corner cells bound a block of rows and columns: with 10 columns, cells 23 and 45 give rows
  // 2 to 4 and columns 3 to 5. The distance test then trims the block to the circle.
  const int lo = field_.cellAt(at - Vec2(radius)), hi = field_.cellAt(at + Vec2(radius));
  const float r2 = radius * radius;
  for (int cz = lo / cols; cz <= hi / cols && cz < rows; ++cz)
    for (int cx = lo % cols; cx <= hi % cols; ++cx) {
      const int c = cz * cols + cx;
      for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        const uint32_t i = byCell_[k];
        const float dx = lanes_.x[i] - at.x, dz = lanes_.z[i] - at.y;
        if (dx * dx + dz * dz <= r2) out.push_back(i);
      }
    }
  // Lane order, whatever the grid's: the callers' effects then do not hang on the cells' layout.
  std::sort(out.begin(), out.end());
}

int Crowd::scatter(Vec2 at, float radius, float seconds) {
  std::vector<size_t> hit;
  near(at, radius, hit);
  for (const size_t i : hit) {
    float dx = lanes_.x[i] - at.x, dz = lanes_.z[i] - at.y;
    float len = std::sqrt(dx * dx + dz * dz);
    if (!(len > 0.0f)) {
      // Struck dead centre: it flees the way it faced.
      dx = lane_math::polySin(lanes_.yaw[i]);
      dz = lane_math::polySin(lanes_.yaw[i] + lane_math::kHalfPi);
      len = std::sqrt(dx * dx + dz * dz);
    }
    lanes_.fleeX[i] = dx / len;
    lanes_.fleeZ[i] = dz / len;
    // A longer panic already running is kept: with 3 seconds left, a scatter of 2 changes only the
    // direction.
    lanes_.panic[i] = std::max(lanes_.panic[i], seconds);
  }
  return static_cast<int>(hit.size());
}

std::optional<Crowd::Hit> Crowd::raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
  const float dl = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  if (lanes_.count == 0 || !(dl > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  index();
  const Vec3 d = direction / dl;
  const int cols = std::max(field_.cols(), 1), rows = std::max(field_.rows(), 1);
  const float cell = field_.cols() > 0 ? field_.cell() : 1e9f;
  // Samples along the ray's track on the ground every half cell, each looking at the 3 × 3 cells
  // round it (a body is smaller than a cell), each cell looked at once.
  const float track = maxDistance * std::sqrt(d.x * d.x + d.z * d.z);
  // Ground distance covered per unit of ray; the floor keeps a vertical ray from dividing by zero,
  // and its second sample is capped at maxDistance.
  const float level = std::max(track / maxDistance, 1e-6f);
  const int samples = static_cast<int>(std::min(track / (0.5f * cell), 1e6f)) + 2;
  // Each ray stamps cells with its own number, which saves clearing visited_ every time; only when
  // the counter wraps to 0 must old stamps go.
  if (++visit_ == 0) {
    std::fill(visited_.begin(), visited_.end(), 0);
    visit_ = 1;
  }
  std::optional<Hit> best;
  const float r2 = bodyRadius * bodyRadius;
  for (int s = 0; s < samples; ++s) {
    const float t = std::min(maxDistance, static_cast<float>(s) * 0.5f * cell / level);
    // Past the best hit by two cells on the ground, no nearer body is left.
    if (best && (t - best->distance) * level > 2.0f * cell) break;
    const Vec3 p = origin + d * t;
    const int c = field_.cellAt(Vec2(p.x, p.z));
    const int cx = c % cols, cz = c / cols;
    for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, rows - 1); ++z)
      for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, cols - 1); ++x) {
        const int k = z * cols + x;
        if (visited_[k] == visit_) continue;
        visited_[k] = visit_;
        for (uint32_t j = cellStart_[k]; j < cellStart_[k + 1]; ++j) {
          const uint32_t i = byCell_[j];
          const Vec3 centre(lanes_.x[i], lanes_.y[i] + bodyHeight, lanes_.z[i]);
          const Vec3 oc = centre - origin;
          const float along = oc.x * d.x + oc.y * d.y + oc.z * d.z;
          // Squared distance from the body's centre to the ray's line. With radius 1, a centre 10
          // along and 0.6 off the line is entered at 10 - 0.8 = 9.2.
          const float miss = oc.x * oc.x + oc.y * oc.y + oc.z * oc.z - along * along;
          if (miss > r2) continue;
          const float at = along - std::sqrt(r2 - miss);
          // An entry point behind the origin is no hit, so a ray that starts inside a body ignores
          // that body.
          if (at < 0.0f || at > maxDistance) continue;
          // On equal distances the lower lane wins, so the order in which cells are visited
          // doesn't matter.
          if (!best || at < best->distance || (at == best->distance && i < best->lane))
            best = Hit{i, at, origin + d * at};
        }
      }
  }
  return best;
}

}  // namespace engine
