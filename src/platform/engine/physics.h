// Physics: colliders on objects, the terrain height field, ray casts and the character controller.
//
// Colliders register with the engine's Physics while they are enabled on an active object; a
// ray cast tests every registered collider through a broad phase and returns the first hit.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Engine;
class Collider;

/// What a ray struck first.
struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
};

/// World-space axis-aligned box.
struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 center() const { return (min + max) * 0.5f; }
};

/// Base of every collider. Colliders on inactive objects or disabled take no hits.
class Collider : public Component {
 public:
  /// Offset of the shape's centre in the object's local space.
  Vec3 center{0.0f};
  /// Hits of a trigger are reported by nothing here; ray casts skip triggers.
  bool isTrigger = false;

  /// World bounds of the shape as it stands now.
  virtual Bounds bounds() const = 0;
  /// Nearest hit of a ray (origin, unit direction) within maxDistance, if any.
  virtual std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const = 0;

  void onEnable() override;
  void onDisable() override;
};

class SphereCollider : public Collider {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  std::unique_ptr<Component> clone() const override { return std::make_unique<SphereCollider>(*this); }
  float radius = 0.5f;
  Bounds bounds() const override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;
};

/// Upright capsule (along the object's local y).
class CapsuleCollider : public Collider {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  std::unique_ptr<Component> clone() const override { return std::make_unique<CapsuleCollider>(*this); }
  float radius = 0.5f;
  float height = 2.0f;  ///< end to end, including the caps
  Bounds bounds() const override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;
};

/// Oriented box (the object's rotation and scale apply).
class BoxCollider : public Collider {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  std::unique_ptr<Component> clone() const override { return std::make_unique<BoxCollider>(*this); }
  Vec3 size{1.0f};
  Bounds bounds() const override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;
};

class Terrain;

/// Collides with the height field of the Terrain on the same object.
class TerrainCollider : public Collider {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  std::unique_ptr<Component> clone() const override { return std::make_unique<TerrainCollider>(*this); }
  Bounds bounds() const override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;
};

/// An upright capsule moved by displacements: it collides with every other collider, slides
/// along what it meets, climbs slopes up to slopeLimit and steps up to stepOffset.
class CharacterController : public Collider {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  std::unique_ptr<Component> clone() const override { return std::make_unique<CharacterController>(*this); }
  float radius = 0.5f;
  float height = 2.0f;
  float slopeLimit = 45.0f;  ///< degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.02f;

  /// Move by a world displacement with collision; updates isGrounded().
  void move(Vec3 displacement);
  /// Touching ground below after the last move.
  bool isGrounded() const { return grounded_; }
  Bounds bounds() const override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;

 private:
  bool grounded_ = false;
};

class Physics {
 public:
  explicit Physics(Engine& engine);
  ~Physics();

  /// First non-trigger collider hit by a ray from origin along direction (normalised here)
  /// within maxDistance; `ignore` (and colliders on its object) is skipped.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    const Collider* ignore = nullptr) const;
  /// Every enabled collider, in registration order.
  const std::vector<Collider*>& colliders() const { return colliders_; }

  void add(Collider* c);
  void remove(Collider* c);

 private:
  Engine& engine_;
  std::vector<Collider*> colliders_;
  struct BroadPhase;
  std::unique_ptr<BroadPhase> broad_;
};

}  // namespace engine
