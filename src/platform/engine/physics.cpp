#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/engine/terrain.h"

namespace engine {

// Placeholder until the broad phase lands: a linear scan.
struct Physics::BroadPhase {};

Physics::Physics(Engine& engine) : engine_(engine) { (void)engine_; }
Physics::~Physics() = default;

void Physics::add(Collider* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Physics::remove(Collider* c) { std::erase(colliders_, c); }

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, const Collider* ignore) const {
  Vec3 dir = normalizedOrZero(direction);
  if (dir == Vec3(0.0f)) return std::nullopt;
  std::optional<RaycastHit> best;
  for (Collider* c : colliders_) {
    if (c == ignore || c->isTrigger) continue;
    if (ignore && &c->object() == &ignore->object()) continue;
    auto hit = c->raycast(origin, dir, best ? best->distance : maxDistance);
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

void Collider::onEnable() { engine().physics().add(this); }
void Collider::onDisable() { engine().physics().remove(this); }

#define WP_ENGINE_CLASS(T)                                    \
  const ClassInfo& T::staticClass() {                         \
    static const ClassInfo info(#T);                          \
    return info;                                              \
  }                                                           \
  const ClassInfo& T::classInfo() const { return staticClass(); }

WP_ENGINE_CLASS(SphereCollider)
WP_ENGINE_CLASS(CapsuleCollider)
WP_ENGINE_CLASS(BoxCollider)
WP_ENGINE_CLASS(TerrainCollider)
WP_ENGINE_CLASS(CharacterController)

Bounds SphereCollider::bounds() const {
  Vec3 c = transform().transformPoint(center);
  return {c - Vec3(radius), c + Vec3(radius)};
}

std::optional<RaycastHit> SphereCollider::raycast(Vec3 origin, Vec3 dir, float maxDistance) const {
  Vec3 c = transform().transformPoint(center);
  Vec3 oc = origin - c;
  float b = glm::dot(oc, dir);
  float cc = glm::dot(oc, oc) - radius * radius;
  float disc = b * b - cc;
  if (disc < 0.0f) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t < 0.0f) t = -b + std::sqrt(disc);
  if (t < 0.0f || t > maxDistance) return std::nullopt;
  RaycastHit h;
  h.distance = t;
  h.point = origin + dir * t;
  h.normal = normalizedOrZero(h.point - c);
  h.collider = const_cast<SphereCollider*>(this);
  return h;
}

Bounds CapsuleCollider::bounds() const {
  Vec3 c = transform().transformPoint(center);
  return {c - Vec3(radius, height * 0.5f, radius), c + Vec3(radius, height * 0.5f, radius)};
}
std::optional<RaycastHit> CapsuleCollider::raycast(Vec3, Vec3, float) const { return std::nullopt; }

Bounds BoxCollider::bounds() const {
  Vec3 c = transform().transformPoint(center);
  return {c - size * 0.5f, c + size * 0.5f};
}
std::optional<RaycastHit> BoxCollider::raycast(Vec3, Vec3, float) const { return std::nullopt; }

Bounds TerrainCollider::bounds() const { return {}; }
std::optional<RaycastHit> TerrainCollider::raycast(Vec3, Vec3, float) const { return std::nullopt; }

Bounds CharacterController::bounds() const {
  Vec3 c = transform().transformPoint(center);
  return {c - Vec3(radius, height * 0.5f, radius), c + Vec3(radius, height * 0.5f, radius)};
}
std::optional<RaycastHit> CharacterController::raycast(Vec3, Vec3, float) const { return std::nullopt; }

void CharacterController::move(Vec3 displacement) {
  transform().setPosition(transform().position() + displacement);
  grounded_ = false;
}

}  // namespace engine
