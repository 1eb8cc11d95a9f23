// A river: a strip of water a width across along a course of surface points. The level's builder
// lays the course over the ground; the renderer draws the strip and the animals that live in
// water keep to it.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_store.h"
#include "platform/engine/math.h"

namespace engine {

class River : public Component {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  Component* cloneInto(ComponentStore& store) const override { return store.make<River>(*this); }

  /// The middle of the stream in world space, from its source: x and z, and y the water's surface.
  std::vector<Vec3> course;
  /// Metres from bank to bank.
  float width = 8.0f;

  /// The point of the course's middle line nearest to a world x, z (its y the surface there);
  /// the origin for a course without points.
  Vec3 nearest(Vec2 p) const;
  /// As nearest, over the segments from `first` to `last` - 1 only (segment i joins course points i
  /// and i + 1), and course point `first` itself; `first` must be a point of the course.
  Vec3 nearest(Vec2 p, size_t first, size_t last) const;
  /// Whether a world point lies within the banks and under the surface.
  bool covers(Vec3 p) const;
};

}  // namespace engine
