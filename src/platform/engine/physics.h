// Physics: colliders on objects, the terrain height field, ray casts and the character controller.
//
// Colliders register with the engine's Physics while they are enabled on an active object. A ray
// cast walks a uniform grid over the colliders' world bounds (columns on x and z) and tests the
// shapes it meets exactly. The grid follows moving colliders lazily: objects moved through the
// Transform setters (setPosition, setRotation, lookAt, setParent) are refreshed at the next query,
// and every collider is refreshed at the first query of each frame, which also catches direct
// writes to localPosition/localRotation/localScale. syncTransforms() refreshes everything at once.
//
// A ray that starts inside a shape does not hit that shape; the terrain is struck only from above.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_store.h"
#include "platform/engine/math.h"

namespace engine {

class Engine;
class Collider;
class Terrain;
class SceneObject;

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
  Vec3 size() const { return max - min; }
  bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

/// Where an upright capsule touches a shape: the normal points from the shape toward the capsule,
/// depth is how far they overlap (negative: the gap between them). surfaceNormal is the shape's
/// own face normal at the point (at an edge, the most upward face): what decides whether it can
/// be stood on.
struct Contact {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float depth = 0.0f;
  Vec3 surfaceNormal{0.0f, 1.0f, 0.0f};
};

/// Base of every collider. Colliders on inactive objects or disabled take no hits.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other) : Component(other), center(other.center), isTrigger(other.isTrigger) {}

  /// Offset of the shape's centre in the object's local space.
  Vec3 center{0.0f};
  /// Hits of a trigger are reported by nothing here; ray casts and the character controller skip triggers.
  bool isTrigger = false;
  /// Never moved by writing its transform directly (trees, rocks): the per-frame refresh of the
  /// broad phase skips it. Moves through the transform setters are still seen.
  bool isStatic = false;

  /// World bounds of the shape as it stands now.
  virtual Bounds bounds() const = 0;
  /// Nearest hit of a ray (origin, unit direction) within maxDistance, if any.
  virtual std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const = 0;
  /// Contact with a capsule given by its segment a–b and radius, if the gap is below `reach`
  /// (pass 0 for touching shapes only).
  virtual std::optional<Contact> capsuleContact(Vec3 a, Vec3 b, float radius, float reach) const = 0;

  void onEnable() override;
  void onDisable() override;

  /// The broad phase's slot for this collider (-1 while not registered); physics bookkeeping.
  int broadSlot_ = -1;
};

class SphereCollider : public Collider {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  Component* cloneInto(ComponentStore& store) const override { return store.make<SphereCollider>(*this); }
  /// Scaled by the largest axis of the object's scale.
  float radius = 0.5f;
  Bounds bounds() const override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;
  std::optional<Contact> capsuleContact(Vec3 a, Vec3 b, float radius, float reach) const override;
};

/// Capsule along the object's local y (upright unless the object is turned).
class CapsuleCollider : public Collider {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  Component* cloneInto(ComponentStore& store) const override { return store.make<CapsuleCollider>(*this); }
  float radius = 0.5f;  ///< scaled by the larger of the object's x and z scale
  float height = 2.0f;  ///< end to end, including the caps; scaled by the object's y scale
  Bounds bounds() const override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;
  std::optional<Contact> capsuleContact(Vec3 a, Vec3 b, float radius, float reach) const override;
  /// The world segment between the centres of the two caps, and the world radius.
  void segment(Vec3& a, Vec3& b, float& worldRadius) const;
};

/// Oriented box (the object's rotation and scale apply).
class BoxCollider : public Collider {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  Component* cloneInto(ComponentStore& store) const override { return store.make<BoxCollider>(*this); }
  Vec3 size{1.0f};
  Bounds bounds() const override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;
  std::optional<Contact> capsuleContact(Vec3 a, Vec3 b, float radius, float reach) const override;
};

/// Collides with the height field of the Terrain on the same object (its position applies, its
/// rotation and scale do not). Outside the field's area there is nothing to hit.
class TerrainCollider : public Collider {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  Component* cloneInto(ComponentStore& store) const override { return store.make<TerrainCollider>(*this); }
  Bounds bounds() const override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;
  std::optional<Contact> capsuleContact(Vec3 a, Vec3 b, float radius, float reach) const override;
  /// The Terrain on the same object, or nullptr.
  Terrain* terrain() const;
};

/// An upright capsule moved by displacements: it collides with every other non-trigger collider
/// (not those on its own object or below it) and the terrain, slides along what it meets, climbs
/// slopes up to slopeLimit and steps up ledges up to stepOffset. It has no gravity of its own: a
/// script that wants it to fall moves it down. The capsule stands at the object's position plus
/// `center` (neither rotated nor scaled: it always stays upright).
class CharacterController : public Collider {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  Component* cloneInto(ComponentStore& store) const override { return store.make<CharacterController>(*this); }
  float radius = 0.5f;
  float height = 2.0f;       ///< end to end, including the caps
  float slopeLimit = 45.0f;  ///< steepest walkable slope, degrees
  float stepOffset = 0.3f;   ///< highest ledge it steps onto
  float skinWidth = 0.02f;   ///< gap within which it counts as touching (for isGrounded)

  /// Move by a world displacement with collision; updates isGrounded().
  void move(Vec3 displacement);
  /// Touching ground below after the last move.
  bool isGrounded() const { return grounded_; }
  /// Something blocked the last move sideways / from above.
  bool collidedSides() const { return sides_; }
  bool collidedAbove() const { return above_; }
  Bounds bounds() const override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;
  std::optional<Contact> capsuleContact(Vec3 a, Vec3 b, float radius, float reach) const override;
  /// The world segment between the centres of the two caps at a given object position.
  void segmentAt(Vec3 position, Vec3& a, Vec3& b) const;

 private:
  bool grounded_ = false;
  bool sides_ = false;
  bool above_ = false;
};

class Physics {
 public:
  explicit Physics(Engine& engine);
  ~Physics();

  /// First non-trigger collider hit by a ray from origin along direction (normalised here)
  /// within maxDistance; `ignore` (and colliders on its object) is skipped.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    const Collider* ignore = nullptr) const;
  /// Every collider whose world bounds overlap a box (trigger or not), each once.
  void overlapBounds(const Bounds& box, std::vector<Collider*>& out) const;
  /// Every enabled collider, in registration order.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  /// Bring the broad phase up to date with every collider's pose now.
  void syncTransforms();

  void add(Collider* c);
  void remove(Collider* c);

  /// Terrains register here while enabled; the active one is the most recently enabled.
  void addTerrain(Terrain* t);
  void removeTerrain(Terrain* t);
  Terrain* activeTerrain() const { return terrains_.empty() ? nullptr : terrains_.back(); }
  const std::vector<Terrain*>& terrains() const { return terrains_; }

  /// Objects moved through the Transform setters report here, so queries refresh only them.
  void noteMoved(SceneObject* o);
  /// A moved object is being freed.
  void forgetMoved(SceneObject* o);

 private:
  void sync() const;
  Engine& engine_;
  std::vector<Collider*> colliders_;
  std::vector<Terrain*> terrains_;
  struct BroadPhase;
  std::unique_ptr<BroadPhase> broad_;
};

}  // namespace engine
