// Scene objects: named, tagged nodes of a scene with a transform, children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_store.h"
#include "platform/engine/math.h"
#include "platform/engine/object_slots.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

/// Position, rotation and scale of an object, relative to its parent. Inside a frame, scripts
/// write the local fields through the setters (setLocalPosition and the rest): the world pose of an
/// object below a parent is kept from its first query in a frame until a setter moves the object or
/// an ancestor. Outside frames (scene builders, tests, tools) the fields may be written directly.
struct Transform {
  Vec3 localPosition{0.0f};
  Quat localRotation = identityRotation();
  Vec3 localScale{1.0f};

  /// World position.
  Vec3 position() const;
  /// Set the world position (the local position is derived from the parent).
  void setPosition(Vec3 world);
  // Below a parent: the walk up the hierarchy.
  Vec3 childPosition() const;
  void setChildPosition(Vec3 world);
  Quat childRotation() const;
  void setChildRotation(Quat world);
  /// World rotation.
  Quat rotation() const;
  void setRotation(Quat world);
  /// Set the world position and rotation together. Below grouping nodes at the origin (no turn,
  /// no stretch) the rotation is taken as it is, with no product by the parents' identities.
  void setPose(Vec3 world, Quat worldRotation);
  /// World +z, +x and +y of this transform.
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  /// Turn so that forward points at a world point (world up as up).
  void lookAt(Vec3 target);
  /// World point of a local point.
  Vec3 transformPoint(Vec3 local) const;
  /// World position, rotation and scale in one walk up the parents (the scale is the product of
  /// the local scales: exact unless a parent is both turned and stretched unevenly).
  void worldPose(Vec3& position, Quat& rotation, Vec3& scale) const;
  /// No rotation and unit scale: a grouping node, whose children only shift by its position.
  bool plainOffset() const {
    return localRotation.w == 1.0f && localRotation.x == 0.0f && localRotation.y == 0.0f && localRotation.z == 0.0f &&
           localScale.x == 1.0f && localScale.y == 1.0f && localScale.z == 1.0f;
  }
  /// World scale (see worldPose).
  Vec3 lossyScale() const;
  /// Write a local field as the setters do, so the world poses below it are worked out again.
  void setLocalPosition(Vec3 local);
  void setLocalRotation(Quat local);
  void setLocalScale(Vec3 local);
  /// The object this transform belongs to.
  SceneObject& object() const { return *owner_; }

  SceneObject* owner_ = nullptr;

 private:
  friend class SceneObject;
  // Write a local field and mark the object moved. When the field holds those bits already the
  // poses kept below it stay (they would come out the same); physics still hears of the write,
  // since a refresh files its colliders anew and so sets the order later queries meet them in.
  void moveTo(Vec3 local);
  void turnTo(Quat local);
  // Within a frame the world pose of an object below a parent is worked out once and kept until
  // a setter moves it or an ancestor; a stamp of 0 (or another frame's) means "work it out".
  mutable Vec3 cachedPosition_{0.0f};
  mutable Quat cachedRotation_ = identityRotation();
  mutable uint64_t positionStamp_ = 0;
  mutable uint64_t rotationStamp_ = 0;
  // The whole pose as worldPose folds it: a parent's, asked for by every child a setter places.
  mutable Vec3 posePosition_{0.0f};
  mutable Quat poseRotation_ = identityRotation();
  mutable Vec3 poseScale_{1.0f};
  mutable uint64_t poseStamp_ = 0;
  // Whether this transform and all its ancestors are plain offsets of exactly +0 (grouping nodes
  // at the origin, as a level's folders are): a child below them is where its local fields say.
  bool atOrigin() const;
  // Inside a frame, whether every ancestor is such a grouping node. Below them the parents'
  // turns and shifts are by exact zeros and ones, so a world position whose parts are all
  // non-zero is its local one, bit for bit: x + (±0), x - (±0), x * 1 and x / 1 give x. Only a
  // zero part could change, in its sign, so a position with one takes the general way.
  bool belowOrigin() const;
  static bool noZero(Vec3 v) { return v.x != 0.0f && v.y != 0.0f && v.z != 0.0f; }
  mutable bool atOrigin_ = false;
  mutable uint64_t originStamp_ = 0;
};

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  /// Counts the setTag calls: a script that keeps what it found for a tag knows it still holds.
  uint64_t tagVersion() const { return tagVersion_; }
  void setTag(std::string tag);
  /// Process-unique id; never reused.
  uint64_t id() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activate or deactivate; runs the lifecycle of the whole subtree that changes state.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  /// Re-parent, keeping the world pose when keepWorld is set. Onto itself or a descendant it logs
  /// why and changes nothing.
  void setParent(SceneObject* parent, bool keepWorld = false);
  /// True when this object is above `other` in its hierarchy.
  bool isAncestorOf(const SceneObject& other) const;
  /// A direct child by name, or nullptr.
  SceneObject* child(std::string_view name) const;
  /// A descendant by a "/"-separated path of names, or nullptr.
  SceneObject* findPath(std::string_view path);
  /// Names from the root down, joined by "/".
  std::string path() const;

  /// Attach a new component. On an object that is live and active in the hierarchy it is created
  /// (and enabled) at once; in a scene still being built that waits for the scene's activation.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    T* c = componentStore().make<T>(std::forward<Args>(args)...);
    attach(ComponentPtr(c));
    return c;
  }
  /// First component of type T (or derived from it), or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  /// First component of type T on this object or its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  /// Every component of type T on this object and below it, active or not.
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (SceneObject* ch : children_) ch->getComponentsInChildren(out, includeInactive);
  }
  const std::vector<ComponentPtr>& components() const { return components_; }

  /// Send a named message to every component on this object and its ancestors that has an
  /// operation of that name (no argument). Nobody handling it is not an error.
  void sendMessageUpwards(std::string_view message);

  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }
  /// Template objects sit outside every hierarchy: never found, never ticked, only copied.
  bool isTemplate() const { return template_; }
  bool isDestroyed() const { return destroyed_; }
  /// The engine's generation handles and this object's handle: WeakRef watches them.
  const ObjectSlots& slots() const;
  ObjectSlots::Handle handle() const { return handle_; }

  // Engine internals.
  SceneObject(Engine& engine, Scene* scene, std::string name);
  void attach(ComponentPtr c);
  void refreshActiveInHierarchy(bool parentActive, bool live);
  /// The transform changed through a setter: physics refreshes this object's colliders lazily,
  /// and the kept world poses of the object and everything below it are dropped.
  void markMoved() {
    markWritten();
    if (keepsPoses()) dropPoses();
  }
  /// A setter wrote the bits a field held: only physics is told (see Transform::moveTo).
  void markWritten() {
    if (movedIndex_ < 0) noteMoved();
  }
  /// Drop the kept world poses of this object and its descendants.
  void dropPoses();
  /// Whether this object or one below it may keep a world pose.
  bool keepsPoses() const {
    return (transform_.positionStamp_ | transform_.rotationStamp_ | transform_.poseStamp_ | transform_.originStamp_) !=
               0 ||
           !children_.empty();
  }

 private:
  // What every frame touches comes first, on one cache line: the transform, the parent it
  // depends on, the active flag the frame checks and the engine its components reach.
  Transform transform_;
  Engine* engine_;

 public:
  SceneObject* parent_ = nullptr;
  bool activeInHierarchy_ = false;
  bool activeSelf_ = true;
  bool template_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  /// Physics bookkeeping: place in its list of moved objects (-1 when not listed), and the first
  /// of this object's registered colliders in the broad phase (-1: none).
  int movedIndex_ = -1;
  int colliderSlot_ = -1;
  /// Places in the engine's name and tag indexes (-1: not listed).
  int32_t nameSlot_ = -1;
  int32_t tagSlot_ = -1;
  std::vector<ComponentPtr> components_;
  std::vector<SceneObject*> children_;
  Scene* scene_ = nullptr;

 private:
  void noteMoved();
  ComponentStore& componentStore() const;
  std::string name_;
  std::string tag_ = "Untagged";
  uint64_t tagVersion_ = 0;
  uint64_t id_;
  ObjectSlots::Handle handle_;
};

/// A reference to an object that may be destroyed: get() returns nullptr once it is gone. It must
/// not be read after its engine is gone.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target);
  T* get() const;
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }

 private:
  T* target_ = nullptr;
  const ObjectSlots* slots_ = nullptr;
  ObjectSlots::Handle handle_;
};

inline void Transform::moveTo(Vec3 local) {
  if (sameBits(local, localPosition)) {
    owner_->markWritten();
    return;
  }
  localPosition = local;
  owner_->markMoved();
}
inline void Transform::turnTo(Quat local) {
  if (sameBits(local, localRotation)) {
    owner_->markWritten();
    return;
  }
  localRotation = local;
  owner_->markMoved();
}

// Most moving objects are roots: their world position is their local one.
inline Vec3 Transform::position() const { return owner_->parent_ ? childPosition() : localPosition; }
inline void Transform::setPosition(Vec3 world) {
  if (owner_->parent_) {
    setChildPosition(world);
  } else {
    moveTo(world);
  }
}
inline Quat Transform::rotation() const { return owner_->parent_ ? childRotation() : localRotation; }
inline void Transform::setRotation(Quat world) {
  if (owner_->parent_) {
    setChildRotation(world);
  } else {
    turnTo(world);
  }
}

inline bool Component::readyToTick() const {
  return started_ && enabled_ && !destroyed_ && object_->activeInHierarchy_;
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

template <class T>
WeakRef<T>::WeakRef(T* target) : target_(target) {
  if (!target) return;
  const SceneObject* o;
  if constexpr (std::is_base_of_v<SceneObject, T>)
    o = target;
  else
    o = &target->object();
  slots_ = &o->slots();
  handle_ = o->handle();
}
template <class T>
T* WeakRef<T>::get() const {
  if (!target_ || !slots_->alive(handle_)) return nullptr;
  if constexpr (std::is_base_of_v<SceneObject, T>) {
    return target_->isDestroyed() ? nullptr : target_;
  } else {
    return target_->destroyed_ ? nullptr : target_;
  }
}
}  // namespace engine
