// The character controller: a capsule moved with collision, sliding and stepping.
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

// ---- character controller ---------------------------------------------------------------------

void CharacterController::segmentAt(Vec3 position, Vec3& a, Vec3& b) const {
  Vec3 c = position + center;
  float half = std::max(0.0f, height * 0.5f - radius);
  a = c - Vec3(0, half, 0);
  b = c + Vec3(0, half, 0);
}

Bounds CharacterController::bounds() const {
  Vec3 a, b;
  segmentAt(transform().position(), a, b);
  return segmentBounds(a, b, radius);
}

std::optional<RaycastHit> CharacterController::raycast(Vec3 origin, Vec3 dir, float maxDistance) const {
  Vec3 a, b, n;
  float t;
  segmentAt(transform().position(), a, b);
  if (!rayCapsule(origin, dir, a, b, radius, maxDistance, t, n)) return std::nullopt;
  return RaycastHit{origin + dir * t, n, t, const_cast<CharacterController*>(this)};
}

std::optional<Contact> CharacterController::capsuleContact(Vec3 a, Vec3 b, float r, float reach) const {
  Vec3 a2, b2;
  segmentAt(transform().position(), a2, b2);
  return capsuleCapsuleContact(a, b, r, a2, b2, radius, reach);
}

// The move runs in three passes, as a walker's feet do: up by the step height (and any upward
// part of the displacement), across, then down by the step height (and any downward part). Each
// pass goes in sub-steps of at most half the radius and pushes the capsule out of what it
// overlaps. What it can stand on lifts it straight up, so it neither slides down slopes it can
// climb nor sinks into them: a face no steeper than slopeLimit, or the edge of a walkable face no
// higher than stepOffset above the feet. Anything else pushes it back sideways (a wall, or a
// slope it slides off); a ceiling pushes it down. A step that lands it higher on nothing it can
// stand on is taken back and the move made again without it.
void CharacterController::move(Vec3 displacement) {
  if (!(std::isfinite(displacement.x) && std::isfinite(displacement.y) && std::isfinite(displacement.z))) return;
  Physics& ph = engine().physics();
  const Vec3 start = transform().position();
  const float r = std::max(radius, 1e-3f);
  const float skin = std::max(skinWidth, 0.0f);
  const float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  const Vec3 across(displacement.x, 0.0f, displacement.z);
  const bool goesAcross = glm::dot(across, across) > 1e-12f;
  const float stepUp = goesAcross ? std::max(stepOffset, 0.0f) : 0.0f;

  // Everything the move can reach, gathered once.
  Vec3 a0, b0;
  segmentAt(start, a0, b0);
  const float feetStart = a0.y - r;
  Bounds reach = segmentBounds(a0, b0, r);
  reach.min = glm::min(reach.min, reach.min + displacement) - Vec3(stepUp + skin + 0.05f);
  reach.max = glm::max(reach.max, reach.max + displacement) + Vec3(stepUp + skin + 0.05f);
  std::vector<Collider*> found;
  ph.overlapBounds(reach, found);
  std::vector<const Collider*> others;
  for (Collider* c : found)
    if (c != this && !c->isTrigger && !inSubtree(&c->object(), &object())) others.push_back(c);
  // A terrain without a collider of its own still carries walkers.
  Terrain* terrain = ph.activeTerrain();
  const Terrain* bareTerrain = terrain && !terrain->getComponent<TerrainCollider>() ? terrain : nullptr;

  auto eachContact = [&](Vec3 p, float reachBy, const auto& fn) {
    Vec3 a, b;
    segmentAt(p, a, b);
    for (const Collider* c : others)
      if (auto k = c->capsuleContact(a, b, r, reachBy)) fn(*k, a);
    if (bareTerrain)
      if (auto k = terrainContact(*bareTerrain, a, b, r, reachBy)) fn(*k, a);
  };
  // How far up the capsule must go to stand clear of a contact it can stand on; < 0 if it can't.
  auto liftFor = [&](const Contact& k, Vec3 lower) -> float {
    if (k.surfaceNormal.y < cosLimit || k.normal.y <= 1e-3f) return -1.0f;
    if (glm::dot(k.normal, k.surfaceNormal) > 0.999f) return k.depth / k.normal.y;  // on the face itself
    // An edge or corner: only within step height, and beneath the lower cap.
    if (k.point.y - feetStart > std::max(stepOffset, 0.0f) + 1e-4f || k.point.y >= lower.y) return -1.0f;
    float dx = lower.x - k.point.x, dz = lower.z - k.point.z;
    float side2 = dx * dx + dz * dz;
    if (side2 >= r * r) return -1.0f;
    return k.point.y + std::sqrt(r * r - side2) - lower.y;
  };

  struct Outcome {
    Vec3 pos;
    bool sides = false, above = false;
  };
  auto resolve = [&](Vec3& p, Outcome& out) {
    for (int iter = 0; iter < 4; ++iter) {
      bool pushed = false;
      Vec3 push(0.0f);
      eachContact(p, 0.0f, [&](const Contact& k, Vec3 lower) {
        if (k.depth <= 1e-5f) return;
        Vec3 n = k.normal;
        if (float lift = liftFor(k, lower); lift >= 0.0f) {
          push.y = std::max(push.y, lift);
        } else if (n.y < -1e-3f) {
          push += n * k.depth;
          out.above = true;
        } else {
          Vec3 nh(n.x, 0.0f, n.z);
          float len = glm::length(nh);
          push += len > 1e-3f ? nh / len * (k.depth / len) : n * k.depth;
          out.sides = true;
        }
        pushed = true;
      });
      if (!pushed) break;
      p += push;
    }
  };
  auto travel = [&](Vec3& p, Vec3 delta, Outcome& out) {
    float len = glm::length(delta);
    int n = std::clamp(static_cast<int>(std::ceil(len / (0.5f * r))), 1, 256);
    Vec3 stepVec = delta / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
      p += stepVec;
      resolve(p, out);
    }
  };
  // Standing on something it can stand on, within the skin.
  auto supported = [&](Vec3 p, bool& anyBelow) {
    bool standing = false;
    anyBelow = false;
    eachContact(p, skin + 1e-3f, [&](const Contact& k, Vec3 lower) {
      if (k.normal.y <= 1e-3f || k.point.y > lower.y + 1e-4f) return;
      anyBelow = true;
      Contact touching = k;
      touching.depth = std::max(k.depth, 0.0f) + 1e-6f;
      if (liftFor(touching, lower) >= 0.0f) standing = true;
    });
    return standing;
  };
  auto attempt = [&](float step) {
    Outcome out;
    Vec3 p = start;
    resolve(p, out);  // out of anything it already stands in
    float up = step + std::max(displacement.y, 0.0f);
    if (up > 0.0f) travel(p, Vec3(0, up, 0), out);
    if (goesAcross) travel(p, across, out);
    float down = step + std::max(-displacement.y, 0.0f);
    if (down > 0.0f) travel(p, Vec3(0, -down, 0), out);
    out.pos = p;
    return out;
  };

  Outcome result = attempt(stepUp);
  bool below = false;
  bool standing = supported(result.pos, below);
  if (stepUp > 0.0f && !standing && result.pos.y > start.y + displacement.y + 1e-4f) {
    result = attempt(0.0f);
    standing = supported(result.pos, below);
  }
  transform().setPosition(result.pos);
  sides_ = result.sides;
  above_ = result.above;
  grounded_ = below;
}

}  // namespace engine
