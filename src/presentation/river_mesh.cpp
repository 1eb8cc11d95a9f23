/*
 * Turns a river's course into triangles and tells how wet the ground beside it is. The mesh lays a
 * row of points across the stream at each course point, then joins neighbouring rows cell by cell.
 * Wetness comes from the level distance to the nearest place on a course, fading over the bank. It
 * is asked either over whole rivers or over the stretches riversNear cut out first; both ways end
 * in wetAt, so they share one falloff. A RiverReach only points at its river, which must outlive
 * it.
 */
#include "presentation/river_mesh.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/engine/river.h"

namespace presentation {

namespace {

// Metres up the bank the ground stays dark from the water.
constexpr float kWetBank = 4.0f;

}  // namespace

MeshData riverMesh(const engine::River& river) {
  MeshData data;
  const std::vector<glm::vec3>& c = river.course;
  if (c.size() < 2) return data;
  // Each sample's line across the stream, square to the course there (the mean of the two
  // segments it joins, so the strip bends without gaps).
  constexpr int kAcross = 5;
  const glm::vec3 shallow(0.26f, 0.44f, 0.5f), deep(0.12f, 0.26f, 0.36f);
  std::vector<glm::vec3> rows;
  rows.reserve(c.size() * kAcross);
  for (size_t i = 0; i < c.size(); ++i) {
    // At the ends the missing neighbour is the point itself, so the first and last rows are square
    // to their single segment.
    glm::vec3 a = c[i > 0 ? i - 1 : i], b = c[std::min(i + 1, c.size() - 1)];
    glm::vec2 along(b.x - a.x, b.z - a.z);
    // Neighbours at the same x, z give no direction, and normalising a zero vector would put NaN
    // into the row.
    along = glm::length(along) > 1e-4f ? glm::normalize(along) : glm::vec2(1.0f, 0.0f);
    glm::vec3 side(-along.y, 0.0f, along.x);
    for (int k = 0; k < kAcross; ++k) {
      // f runs -0.5, -0.25, 0, 0.25, 0.5: a width of 8 puts the points at -4, -2, 0, 2 and 4 from
      // the course.
      float f = static_cast<float>(k) / (kAcross - 1) - 0.5f;
      rows.push_back(c[i] + side * (f * river.width));
    }
  }
  auto bankward = [&](int k) { return std::abs(static_cast<float>(k) / (kAcross - 1) - 0.5f) * 2.0f; };
  auto colour = [&](int k) { return glm::mix(deep, shallow, bankward(k)); };
  data.vertices.reserve((c.size() - 1) * (kAcross - 1) * 6);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  for (size_t i = 0; i + 1 < c.size(); ++i)
    for (int k = 0; k + 1 < kAcross; ++k) {
      glm::vec3 p00 = rows[i * kAcross + k], p01 = rows[i * kAcross + k + 1];
      glm::vec3 p10 = rows[(i + 1) * kAcross + k], p11 = rows[(i + 1) * kAcross + k + 1];
      glm::vec3 c0 = colour(k), c1 = colour(k + 1);
      // The share of the way to the bank rides in `pivot`: the water's shader foams the rim by it.
      glm::vec3 s0(bankward(k), 0.0f, 0.0f), s1(bankward(k + 1), 0.0f, 0.0f);
      for (auto [p, col, shore] : {std::tuple{p00, c0, s0}, std::tuple{p10, c0, s0}, std::tuple{p11, c1, s1},
                                   std::tuple{p00, c0, s0}, std::tuple{p11, c1, s1}, std::tuple{p01, c1, s1}})
        data.vertices.push_back({p, up, col, shore, 0.0f});
    }
  return data;
}

size_t riverSignature(const engine::River& river) {
  // Goes through a signed integer because converting a negative float straight to an unsigned type
  // is undefined.
  auto whole = [](float v) { return static_cast<size_t>(static_cast<long long>(v)); };
  size_t sig = river.course.size() * 31 + whole(river.width * 100.0f);
  for (const glm::vec3& p : river.course)
    sig = sig * 1315423911u + whole(p.x * 10.0f) * 7 + whole(p.z * 10.0f) * 13 + whole(p.y * 100.0f);
  return sig;
}

namespace {
// How wet a point is that lies `distance` from the middle of a river's stream.
float wetAt(const engine::River& r, float distance) {
  // For a width of 6, a distance of 3 gives 1, 5 gives 0.5, and 7 or more gives 0; inside the
  // stream the negative share clamps to fully wet.
  return 1.0f - std::clamp((distance - r.width * 0.5f) / kWetBank, 0.0f, 1.0f);
}
float distanceTo(glm::vec2 p, glm::vec3 q) { return glm::length(p - glm::vec2(q.x, q.z)); }
}  // namespace

float bankWetness(const std::vector<const engine::River*>& rivers, glm::vec2 p) {
  float wet = 0.0f;
  for (const engine::River* r : rivers) wet = std::max(wet, wetAt(*r, distanceTo(p, r->nearest(p))));
  return wet;
}

std::vector<RiverReach> riversNear(const std::vector<const engine::River*>& rivers, glm::vec2 centre, float radius) {
  std::vector<RiverReach> out;
  for (const engine::River* r : rivers) {
    const size_t points = r->course.size();
    if (points == 0) continue;
    // A point up to `radius` from the centre can be wetted from half the width plus the bank
    // further out: radius 10 and width 6 reach 17.
    const float reach = radius + r->width * 0.5f + kWetBank;
    RiverReach near{r, {}};
    // A lone point has no segment, so the empty run (0, 0) stands for it.
    if (points == 1 && distanceTo(centre, r->course[0]) <= reach) near.stretches.emplace_back(0, 0);
    for (size_t i = 0; i + 1 < points; ++i) {
      if (distanceTo(centre, r->nearest(centre, i, i + 1)) > reach) continue;
      // A segment that starts where the last run ends extends it: near segments 2, 3 and 6 become
      // [2, 4) and [6, 7).
      if (!near.stretches.empty() && near.stretches.back().second == i)
        ++near.stretches.back().second;
      else
        near.stretches.emplace_back(i, i + 1);
    }
    if (!near.stretches.empty()) out.push_back(std::move(near));
  }
  return out;
}

float bankWetness(const std::vector<RiverReach>& reaches, glm::vec2 p) {
  float wet = 0.0f;
  for (const RiverReach& reach : reaches) {
    // Without stretches the distance stays infinite, which wetAt turns into 0.
    float nearest = INFINITY;
    for (const auto& [first, last] : reach.stretches)
      nearest = std::min(nearest, distanceTo(p, reach.river->nearest(p, first, last)));
    wet = std::max(wet, wetAt(*reach.river, nearest));
  }
  return wet;
}

}  // namespace presentation
