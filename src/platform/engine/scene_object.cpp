/*
 * Computes world poses from local fields and runs the activation, re-parenting and teardown of
 * scene objects. World queries fold local fields up the parent chain and, inside a frame, keep the
 * result under the engine's pose stamp. Setters turn world values back into local ones and mark
 * the object moved, which clears the kept stamps of its subtree. Changes of active state or parent
 * pass through refreshActiveInHierarchy, which updates the flag before it calls the components,
 * then descends to the children. Component callbacks may change the object in mid-walk, so the
 * loops go by index and check the state again after the calls.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/registry.h"

namespace engine {

// ---- Transform ----------------------------------------------------------------------------------

void Transform::worldPose(Vec3& pos, Quat& rot, Vec3& scale) const {
  // A root's pose is its local one, so it takes stamp 0 and skips the cache, as do queries outside
  // a frame.
  const uint64_t stamp = owner_->parent() ? owner_->engine().poseStamp() : 0;
  if (stamp != 0 && poseStamp_ == stamp) {
    pos = posePosition_;
    rot = poseRotation_;
    scale = poseScale_;
    return;
  }
  // Fold the parents in from the nearest: world = root ∘ … ∘ parent ∘ local.
  pos = localPosition;
  rot = localRotation;
  scale = localScale;
  for (const SceneObject* p = owner_->parent(); p; p = p->parent()) {
    const Transform& pt = p->transform();
    // A plain offset can't change rotation or scale, so adding its position is the whole step.
    if (pt.plainOffset()) {
      pos += pt.localPosition;
      continue;
    }
    // Scale first, then turn, then shift. With an unturned parent at x = 10 and scale 2, a local x
    // of 1 becomes 10 + 2 * 1 = 12.
    pos = pt.localPosition + pt.localRotation * (pt.localScale * pos);
    rot = pt.localRotation * rot;
    scale = pt.localScale * scale;
  }
  if (stamp == 0) return;
  posePosition_ = pos;
  poseRotation_ = rot;
  poseScale_ = scale;
  poseStamp_ = stamp;
}

Vec3 Transform::childPosition() const {
  const uint64_t stamp = owner_->engine().poseStamp();
  if (stamp != 0 && positionStamp_ == stamp) return cachedPosition_;
  if (stamp != 0 && poseStamp_ == stamp) return posePosition_;  // the same fold, done by worldPose
  // Adding +0 again and again gives what adding it once gives (only a -0 changes, to +0).
  if (stamp != 0 && belowOrigin()) {
    cachedPosition_ = localPosition + Vec3(0.0f);
    positionStamp_ = stamp;
    return cachedPosition_;
  }
  Vec3 pos = localPosition;
  for (const SceneObject* p = owner_->parent(); p; p = p->parent()) {
    const Transform& pt = p->transform();
    if (pt.plainOffset())
      pos += pt.localPosition;
    else
      pos = pt.localPosition + pt.localRotation * (pt.localScale * pos);
  }
  // Outside a frame this stores stamp 0, which the test at the top doesn't accept, so the next
  // query folds again.
  cachedPosition_ = pos;
  positionStamp_ = stamp;
  return pos;
}

// The object must have a parent: inside a frame it is dereferenced without a check.
bool Transform::belowOrigin() const {
  return owner_->engine().poseStamp() != 0 && owner_->parent()->transform().atOrigin();
}

bool Transform::atOrigin() const {
  const uint64_t stamp = owner_->engine().poseStamp();
  // Needs a non-zero stamp, which belowOrigin makes sure of. dropPoses sets originStamp_ to 0, so
  // a stamp of 0 would match here and return an outdated answer.
  if (originStamp_ == stamp) return atOrigin_;
  // A -0 is refused because adding it leaves a child's -0 as it is, while childPosition's shortcut
  // turns that into +0.
  auto positiveZero = [](float v) { return v == 0.0f && !std::signbit(v); };
  const SceneObject* parent = owner_->parent();
  atOrigin_ = plainOffset() && positiveZero(localPosition.x) && positiveZero(localPosition.y) &&
              positiveZero(localPosition.z) && (!parent || parent->transform().atOrigin());
  originStamp_ = stamp;
  return atOrigin_;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  for (const SceneObject* p = owner_->parent(); p; p = p->parent()) s *= p->transform().localScale;
  return s;
}

void Transform::setChildPosition(Vec3 world) {
  if (belowOrigin() && noZero(world)) {
    moveTo(world);  // what the general form below gives, bit for bit (see noZero)
  } else {
    Vec3 pp, ps;
    Quat pr;
    // Asks the parent for its whole pose, which stays cached for the frame, so placing many
    // siblings folds the chain once.
    owner_->parent()->transform().worldPose(pp, pr, ps);
    // Undoes worldPose's steps in reverse: unshift, unturn, unscale. For a parent at x = 10 with
    // scale 2, world x 12 gives (12 - 10) / 2 = 1.
    moveTo((glm::inverse(pr) * (world - pp)) / ps);
  }
}

Quat Transform::childRotation() const {
  const uint64_t stamp = owner_->engine().poseStamp();
  if (stamp != 0 && rotationStamp_ == stamp) return cachedRotation_;
  Quat r = localRotation;
  // The parent's turn goes on the left because it applies after the child's own; quaternion
  // products don't commute.
  for (const SceneObject* p = owner_->parent(); p; p = p->parent()) r = p->transform().localRotation * r;
  cachedRotation_ = r;
  rotationStamp_ = stamp;
  return r;
}

void Transform::setLocalPosition(Vec3 local) { moveTo(local); }

void Transform::setLocalRotation(Quat local) { turnTo(local); }

void Transform::setLocalScale(Vec3 local) {
  if (sameBits(local, localScale)) {
    owner_->markWritten();
    return;
  }
  localScale = local;
  owner_->markMoved();
}

void Transform::setChildRotation(Quat world) {
  // Normalizing takes out the length error that the inverse and the product leave in the
  // quaternion.
  turnTo(glm::normalize(glm::inverse(owner_->parent()->transform().rotation()) * world));
}

void Transform::setPose(Vec3 world, Quat worldRotation) {
  if (!owner_->parent_) {
    moveTo(world);
    turnTo(worldRotation);
  } else if (belowOrigin()) {
    setChildPosition(world);
    turnTo(worldRotation);
  } else {
    setChildPosition(world);
    setChildRotation(worldRotation);
  }
}

void Transform::lookAt(Vec3 target) {
  Vec3 dir = target - position();
  // A target at practically the object's own position gives no direction to face, so the rotation
  // stays as it was.
  if (glm::length(dir) > 1e-9f) setRotation(lookRotation(dir));
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 pos, scale;
  Quat rot;
  worldPose(pos, rot, scale);
  return pos + rot * (scale * local);
}

// ---- SceneObject --------------------------------------------------------------------------------

SceneObject::SceneObject(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine),
      scene_(scene),
      name_(std::move(name)),
      id_(engine.nextObjectId()),
      handle_(engine.objectSlots().claim()) {
  // Must be set before the transform is used: its queries and setters reach the parent and the
  // engine through owner_.
  transform_.owner_ = this;
}

SceneObject::~SceneObject() {
  // Physics lists moved objects, so a listed one has to leave before its memory goes.
  if (movedIndex_ >= 0) engine_->physics().forgetMoved(this);
  // Once the slot is released, a WeakRef holding this handle finds it no longer alive and returns
  // nullptr.
  engine_->objectSlots().release(handle_.slot);
}

const ObjectSlots& SceneObject::slots() const { return engine_->objectSlots(); }

ComponentStore& SceneObject::componentStore() const { return engine_->componentStore(); }

void ObjectDelete::operator()(SceneObject* o) const {
  // Fetched first, because the engine pointer is read from the object and can't be read after the
  // destructor has run.
  BlockPool& pool = o->engine().objectPool();
  o->~SceneObject();
  pool.release(o);
}

void SceneObject::noteMoved() { engine_->physics().noteMoved(this); }

void SceneObject::dropPoses() {
  transform_.positionStamp_ = transform_.rotationStamp_ = transform_.poseStamp_ = transform_.originStamp_ = 0;
  // A leaf with no stamps is skipped. A child with children of its own is entered even when its
  // stamps are 0, since a descendant may still hold a pose.
  for (SceneObject* c : children_)
    if (c->keepsPoses()) c->dropPoses();
}

void SceneObject::setName(std::string name) {
  // Reindex before the move: name_ still holds the old name during the call, and the argument is
  // still intact.
  engine_->reindexName(this, name);
  name_ = std::move(name);
}

void SceneObject::setTag(std::string tag) {
  engine_->reindexTag(this, tag);
  tag_ = std::move(tag);
  ++tagVersion_;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  // With no scene, or one that isn't live, the object stays inactive in the hierarchy and just
  // activeSelf_ is recorded.
  refreshActiveInHierarchy(parentActive, scene_ && scene_->live);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive, bool live) {
  bool now = live && parentActive && activeSelf_ && !template_ && !destroyed_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // Index loops: a creation step may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (now) {
        if (!c->created_) {
          // Set before onCreate, so a nested refresh started from there doesn't create the
          // component a second time.
          c->created_ = true;
          engine_->componentCreated(c);
          c->onCreate();
          if (!activeInHierarchy_) return;  // the creation step switched the object off again
        }
        if (c->enabled()) c->onEnable();
      } else {
        if (c->created_ && c->enabled()) c->onDisable();
        // Sequences stop even for a disabled component, which gets no onDisable here.
        if (c->sequenceCount_ > 0) engine_->stopSequences(c);
      }
      // A callback switched the object back. The nested refresh has already dealt with the
      // components and children, so this outdated pass ends.
      if (activeInHierarchy_ != now) return;
    }
  }
  // Children are visited even if this object's state didn't change; one whose own state already
  // fits gets no callbacks.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActiveInHierarchy(activeInHierarchy_, live);
}

bool SceneObject::isAncestorOf(const SceneObject& other) const {
  for (const SceneObject* p = other.parent_; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parents endless.
  if (parent && (parent == this || isAncestorOf(*parent))) {
    engine_->log().write("Cannot set the parent of " + path() + " to " + parent->path() +
                         ": it would be its own ancestor");
    return;
  }
  // Read while the old parent is still linked, since the world pose depends on it.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  engine_->noteStructureChange();
  if (keepWorld) {
    // Runs after the new link is in place, so the local values are derived from the new parent.
    // Scale isn't converted: the local scale stays.
    transform_.setPosition(pos);
    transform_.setRotation(rot);
  }
  // Needed even if the local fields kept their bits: poses cached here and below were folded
  // through the old parent.
  markMoved();
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  refreshActiveInHierarchy(parentActive, scene_ && scene_->live);
}

SceneObject* SceneObject::child(std::string_view name) const {
  for (SceneObject* c : children_)
    if (c->name_ == name && !c->destroyed_) return c;
  return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) {
  SceneObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // For "panel/icon" the head is "panel" and "icon" remains. Empty parts are skipped, so "a//b"
    // equals "a/b" and an empty path yields this object.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (!head.empty()) at = at->child(head);
  }
  return at;
}

std::string SceneObject::path() const {
  std::string out = name_;
  for (const SceneObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
  return out;
}

void SceneObject::attach(ComponentPtr c) {
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  engine_->noteStructureChange();
  // Creation then waits for refreshActiveInHierarchy, which creates components whose created_ is
  // still false.
  if (!activeInHierarchy_) return;
  raw->created_ = true;
  engine_->componentCreated(raw);
  raw->onCreate();
  // Tests the active flag again because onCreate may have switched the object off.
  if (raw->enabled() && activeInHierarchy_) raw->onEnable();
}

void SceneObject::sendMessageUpwards(std::string_view message) {
  // The parent is read after an object's components have handled the message, so a handler that
  // re-parents it changes the route.
  for (SceneObject* o = this; o; o = o->parent_)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->destroyed_) callOperation(*c, message);
    }
}

}  // namespace engine
