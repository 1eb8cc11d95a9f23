// Collider shapes: bounds, exact ray tests and capsule contacts.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/physics_geometry.h"
#include "platform/engine/registry.h"
#include "platform/engine/terrain.h"

namespace engine {

using namespace geometry;

// ---- registry entries -------------------------------------------------------------------------

#define WP_ENGINE_CLASS(T, body)                                                  \
  const ClassInfo& T::staticClass() {                                             \
    static const ClassInfo info = [] {                                            \
      ClassInfo i(#T);                                                            \
      [[maybe_unused]] ClassBuilder<T> b(i);                                      \
      b.field("center", &T::center, "offset of the shape in the object's space"); \
      b.field("isTrigger", &T::isTrigger, "ray casts and movers pass through");   \
      body;                                                                       \
      return i;                                                                   \
    }();                                                                          \
    return info;                                                                  \
  }                                                                               \
  const ClassInfo& T::classInfo() const { return staticClass(); }

// The last macro argument holds statements that run inside the registry lambda, so several fields
// are separated by semicolons, and a class with none of its own passes (void)0.
WP_ENGINE_CLASS(SphereCollider, b.field("radius", &SphereCollider::radius, "radius before scaling"))
WP_ENGINE_CLASS(CapsuleCollider, b.field("radius", &CapsuleCollider::radius, "radius before scaling");
                b.field("height", &CapsuleCollider::height, "end to end, caps included"))
WP_ENGINE_CLASS(BoxCollider, b.field("size", &BoxCollider::size, "edge lengths before scaling"))
WP_ENGINE_CLASS(TerrainCollider, (void)0)
WP_ENGINE_CLASS(CharacterController, b.field("radius", &CharacterController::radius, "capsule radius");
                b.field("height", &CharacterController::height, "end to end, caps included");
                b.field("slopeLimit", &CharacterController::slopeLimit, "steepest walkable slope in degrees");
                b.field("stepOffset", &CharacterController::stepOffset, "highest ledge it steps onto");
                b.field("skinWidth", &CharacterController::skinWidth, "gap that still counts as touching"))

// ---- sphere -------------------------------------------------------------------------------------

namespace {
// The offset is scaled, then turned, then moved. A sphere cannot stretch unevenly, so the largest
// scale factor sets its size: radius 0.5 under scale (1, 3, 2) becomes 1.5.
void worldSphere(const SphereCollider& s, Vec3& c, float& r) {
  Vec3 pos, scale;
  Quat rot;
  s.transform().worldPose(pos, rot, scale);
  c = pos + rot * (scale * s.center);
  r = s.radius * maxAbs(scale);
}
}  // namespace

Bounds SphereCollider::bounds() const {
  Vec3 c;
  float r;
  worldSphere(*this, c, r);
  return {c - Vec3(r), c + Vec3(r)};
}

std::optional<RaycastHit> SphereCollider::raycast(Vec3 origin, Vec3 dir, float maxDistance) const {
  Vec3 c;
  float r, t;
  worldSphere(*this, c, r);
  if (!raySphere(origin, dir, c, r, maxDistance, t)) return std::nullopt;
  RaycastHit h;
  // t counts lengths of dir, as the next line shows, so it is a world distance only when dir has
  // unit length.
  h.distance = t;
  h.point = origin + dir * t;
  // With a zero radius the hit point can coincide with the centre, where a plain normalize would
  // divide by zero.
  h.normal = normalizedOrZero(h.point - c);
  h.collider = const_cast<SphereCollider*>(this);
  return h;
}

std::optional<Contact> SphereCollider::capsuleContact(Vec3 a, Vec3 b, float r, float reach) const {
  Vec3 c;
  float rs;
  worldSphere(*this, c, rs);
  return sphereContact(a, b, r, c, rs, reach);
}

// ---- capsule ------------------------------------------------------------------------------------

void CapsuleCollider::segment(Vec3& a, Vec3& b, float& worldRadius) const {
  Vec3 pos, scale;
  Quat rot;
  transform().worldPose(pos, rot, scale);
  Vec3 c = pos + rot * (scale * center);
  // The capsule's axis is local y, so only the x and z scales widen it, and the larger one keeps
  // the cross-section round.
  worldRadius = radius * std::max(std::abs(scale.x), std::abs(scale.z));
  // The segment joins the cap centres, so each half loses one radius: height 2 and radius 0.5 at
  // scale 1 give 1 - 0.5 = 0.5. A height below two radii clamps to 0, which leaves a sphere.
  float half = std::max(0.0f, height * std::abs(scale.y) * 0.5f - worldRadius);
  Vec3 axis = rot * Vec3(0, 1, 0);
  a = c - axis * half;
  b = c + axis * half;
}

Bounds CapsuleCollider::bounds() const {
  Vec3 a, b;
  float r;
  segment(a, b, r);
  return segmentBounds(a, b, r);
}

std::optional<RaycastHit> CapsuleCollider::raycast(Vec3 origin, Vec3 dir, float maxDistance) const {
  Vec3 a, b, n;
  float r, t;
  segment(a, b, r);
  if (!rayCapsule(origin, dir, a, b, r, maxDistance, t, n)) return std::nullopt;
  return RaycastHit{origin + dir * t, n, t, const_cast<CapsuleCollider*>(this)};
}

std::optional<Contact> CapsuleCollider::capsuleContact(Vec3 a, Vec3 b, float r, float reach) const {
  Vec3 a2, b2;
  float r2;
  segment(a2, b2, r2);
  return capsuleCapsuleContact(a, b, r, a2, b2, r2, reach);
}

// ---- box ----------------------------------------------------------------------------------------

Bounds BoxCollider::bounds() const {
  Obb o = worldBox(*this);
  // Each world extent sums what the three turned axes contribute to it. A cube with half sizes 0.5
  // turned 45 degrees about y reaches 0.354 + 0.354, about 0.707, along x.
  Vec3 e = glm::abs(o.u[0]) * o.h.x + glm::abs(o.u[1]) * o.h.y + glm::abs(o.u[2]) * o.h.z;
  return {o.c - e, o.c + e};
}

std::optional<RaycastHit> BoxCollider::raycast(Vec3 origin, Vec3 dir, float maxDistance) const {
  Obb o = worldBox(*this);
  // Slab test: tmin is the latest entry and tmax the earliest exit over the three pairs of faces.
  // For a box of half size 1 at the origin and a ray from x = -5 along +x, e is 5 and f is 1, so
  // the ray enters at 4 and leaves at 6.
  float tmin = -kInf, tmax = kInf;
  int axis = -1;
  float sign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    float e = glm::dot(o.u[i], o.c - origin);
    float f = glm::dot(o.u[i], dir);
    // Below this the ray runs along the slab and the division would blow up, so only its offset
    // from the centre decides.
    if (std::abs(f) > 1e-9f) {
      float ta = (e - o.h[i]) / f, tb = (e + o.h[i]) / f;
      // A negative f yields the two crossings in reverse order.
      if (ta > tb) std::swap(ta, tb);
      // The slab entered last holds the face that was hit, and the normal opposes the ray: a
      // positive f gives sign -1.
      if (ta > tmin) tmin = ta, axis = i, sign = f > 0.0f ? -1.0f : 1.0f;
      tmax = std::min(tmax, tb);
      if (tmin > tmax) return std::nullopt;
    } else if (std::abs(e) > o.h[i]) {
      return std::nullopt;  // parallel to this slab and outside it
    }
  }
  // A zero direction takes the parallel branch on every axis and leaves axis at -1, which must not
  // reach o.u[axis].
  if (axis < 0 || tmin < 0.0f || tmin > maxDistance) return std::nullopt;  // inside, behind or too far
  RaycastHit h;
  h.distance = tmin;
  h.point = origin + dir * tmin;
  h.normal = o.u[axis] * sign;
  h.collider = const_cast<BoxCollider*>(this);
  return h;
}

std::optional<Contact> BoxCollider::capsuleContact(Vec3 a, Vec3 b, float r, float reach) const {
  return boxContact(worldBox(*this), a, b, r, reach);
}

// ---- terrain ------------------------------------------------------------------------------------

Terrain* TerrainCollider::terrain() const { return getComponent<Terrain>(); }

Bounds TerrainCollider::bounds() const {
  const Terrain* t = terrain();
  // Without a Terrain on the object the bounds are default ones, and both queries below report
  // nothing.
  if (!t) return {};
  Vec3 o = t->position();
  float lo = 0.0f, hi = 0.0f;
  if (!t->heights.empty()) {
    auto [mn, mx] = std::minmax_element(t->heights.begin(), t->heights.end());
    lo = *mn;
    hi = *mx;
  }
  // Position and size alone make this box, with no rotation or scale applied. size.y is the depth
  // along world z, and the heights are offsets from o.y.
  return {Vec3(o.x, o.y + lo, o.z), Vec3(o.x + t->size.x, o.y + hi, o.z + t->size.y)};
}

std::optional<RaycastHit> TerrainCollider::raycast(Vec3 origin, Vec3 dir, float maxDistance) const {
  const Terrain* t = terrain();
  if (!t) return std::nullopt;
  auto hit = t->raycast(origin, dir, maxDistance);
  if (hit) hit->collider = const_cast<TerrainCollider*>(this);
  return hit;
}

std::optional<Contact> TerrainCollider::capsuleContact(Vec3 a, Vec3 b, float r, float reach) const {
  const Terrain* t = terrain();
  return t ? terrainContact(*t, a, b, r, reach) : std::nullopt;
}

}  // namespace engine
