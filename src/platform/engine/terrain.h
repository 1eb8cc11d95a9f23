// Terrain: a regular height field placed at its object's position.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_store.h"
#include "platform/engine/math.h"
#include "platform/engine/physics.h"

namespace engine {

class Terrain : public Component {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  Component* cloneInto(ComponentStore& store) const override { return store.make<Terrain>(*this); }

  /// Samples per side (resolution × resolution), row-major along z then x.
  int resolution = 2;
  /// World size along x and z; the field covers [0, size.x] × [0, size.z] from the object's position.
  Vec2 size{100.0f, 100.0f};
  /// Heights relative to the object's y.
  std::vector<float> heights{0.0f, 0.0f, 0.0f, 0.0f};

  /// Height relative to the terrain's own y at a world position (bilinear; clamped at the edges),
  /// as the engine's terrain sampling reports it.
  float sampleHeight(Vec3 p) const;
  /// World height of the surface at a world position (sampleHeight plus the terrain's own y).
  float worldHeight(Vec3 p) const;
  /// Surface normal at a world position, smoothed over the neighbouring samples.
  Vec3 normalAt(Vec3 p) const;
  /// The same with the terrain's position() already known as `o` (a loop over many points).
  Vec3 normalAt(Vec3 p, Vec3 o) const;
  /// Height relative to the terrain's y at a point given relative to its corner.
  float sampleLocal(float localX, float localZ) const;
  /// Normal of the bilinear surface exactly at a world position (what rays and movers meet).
  Vec3 surfaceNormalAt(Vec3 p) const;
  /// Whether a world position lies over the field (x and z within its area).
  bool contains(Vec3 p) const;
  /// The terrain's world position (its corner).
  Vec3 position() const;
  /// First point where a ray (unit direction) passes down through the surface within maxDistance;
  /// the collider of the hit is left empty. A ray rising out from below does not hit.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const;
  /// Fill heights from a function of (x, z) in local coordinates.
  template <class F>
  void generate(int res, Vec2 worldSize, F&& heightAt) {
    resolution = res;
    size = worldSize;
    heights.assign(static_cast<size_t>(res) * res, 0.0f);
    for (int z = 0; z < res; ++z)
      for (int x = 0; x < res; ++x)
        heights[static_cast<size_t>(z) * res + x] =
            heightAt(worldSize.x * x / float(res - 1), worldSize.y * z / float(res - 1));
  }

  void onEnable() override;
  void onDisable() override;
};

/// The active terrain: the most recently enabled one that is still active (nullptr if none).
Terrain* activeTerrain(Engine& engine);

}  // namespace engine
