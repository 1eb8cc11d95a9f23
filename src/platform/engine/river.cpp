/*
 * Finds where a world point stands against a river's course, measuring in x and z and reading the
 * water's height off the point found.
 */
#include "platform/engine/river.h"

#include <algorithm>

#include "platform/engine/registry.h"

namespace engine {

const ClassInfo& River::staticClass() {
  // Nothing of it for the driver to read or set: the level's data lays it.
  static const ClassInfo info("River");
  return info;
}
const ClassInfo& River::classInfo() const { return staticClass(); }

Vec3 River::nearest(Vec2 p) const { return course.empty() ? Vec3(0.0f) : nearest(p, 0, course.size() - 1); }

Vec3 River::nearest(Vec2 p, size_t first, size_t last) const {
  Vec3 best = course[first];
  float bestDistance = glm::length(p - Vec2(best.x, best.z));
  for (size_t i = first; i < last && i + 1 < course.size(); ++i) {
    Vec3 a = course[i], b = course[i + 1];
    Vec2 ab(b.x - a.x, b.z - a.z);
    // How far along the segment the nearest point lies, held to its ends: from (0, 0) to (10, 0),
    // p (4, 3) gives 40 / 100 = 0.4. The floor avoids dividing by zero when two course points
    // coincide.
    float t = std::clamp(glm::dot(p - Vec2(a.x, a.z), ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    Vec3 q = a + (b - a) * t;
    float d = glm::length(p - Vec2(q.x, q.z));
    if (d < bestDistance) bestDistance = d, best = q;
  }
  return best;
}

bool River::covers(Vec3 p) const {
  if (course.empty()) return false;
  Vec3 q = nearest(Vec2(p.x, p.z));
  return glm::length(Vec2(p.x - q.x, p.z - q.z)) <= width * 0.5f && p.y < q.y;
}

}  // namespace engine
