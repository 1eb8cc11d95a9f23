// Ray and contact geometry shared by the colliders, the broad phase and the character controller.
// Internal to the engine: scripts use physics.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/engine/physics.h"
#include "platform/engine/terrain.h"

namespace engine::geometry {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kEps = 1e-6f;

inline float maxAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

inline Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p, float* tOut = nullptr) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > kEps ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  if (tOut) *tOut = t;
  return a + ab * t;
}

// Closest points of two segments p1–q1 and p2–q2 (c1 on the first, c2 on the second).
inline void closestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kEps && e <= kEps) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// First entry of a ray into a sphere; none when the origin is inside or the sphere is behind.
inline bool raySphere(Vec3 o, Vec3 d, Vec3 c, float r, float maxT, float& t) {
  Vec3 oc = o - c;
  float cc = glm::dot(oc, oc) - r * r;
  if (cc < 0.0f) return false;
  float b = glm::dot(oc, d);
  if (b > 0.0f) return false;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.0f && t <= maxT;
}

// First entry of a ray into the capsule a–b of radius r: the nearest of the lateral surface and
// the two cap spheres (the first entry into a union of convex parts from outside all of them).
inline bool rayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, float maxT, float& tOut, Vec3& nOut) {
  Vec3 q = closestOnSegment(a, b, o);
  if (glm::dot(o - q, o - q) < r * r) return false;
  float best = kInf;
  Vec3 ba = b - a, oa = o - a;
  float baba = glm::dot(ba, ba);
  if (baba > kEps) {
    float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa), rdoa = glm::dot(d, oa), oaoa = glm::dot(oa, oa);
    float A = baba - bard * bard;
    if (A > kEps) {
      float B = baba * rdoa - baoa * bard;
      float C = baba * oaoa - baoa * baoa - r * r * baba;
      float h = B * B - A * C;
      if (h >= 0.0f) {
        float t = (-B - std::sqrt(h)) / A;
        float y = baoa + t * bard;
        if (t >= 0.0f && y > 0.0f && y < baba && t <= maxT) {
          best = t;
          Vec3 p = o + d * t;
          nOut = normalizedOrZero(p - (a + ba * (y / baba)));
        }
      }
    }
  }
  for (Vec3 c : {a, b}) {
    float t;
    if (raySphere(o, d, c, r, std::min(maxT, best), t) && t < best) {
      best = t;
      nOut = normalizedOrZero(o + d * t - c);
    }
  }
  if (best == kInf) return false;
  tOut = best;
  return true;
}

inline bool rayAabb(Vec3 o, Vec3 invD, const Bounds& b, float maxT) {
  float t0 = 0.0f, t1 = maxT;
  for (int i = 0; i < 3; ++i) {
    float lo = (b.min[i] - o[i]) * invD[i];
    float hi = (b.max[i] - o[i]) * invD[i];
    if (lo > hi) std::swap(lo, hi);
    // NaN (0 × inf: the ray runs along a face) keeps the other slabs' verdict.
    if (lo > t0) t0 = lo;
    if (hi < t1) t1 = hi;
    if (t0 > t1) return false;
  }
  return true;
}

inline Bounds segmentBounds(Vec3 a, Vec3 b, float r) { return {glm::min(a, b) - Vec3(r), glm::max(a, b) + Vec3(r)}; }

inline std::optional<Contact> sphereContact(Vec3 a, Vec3 b, float r, Vec3 c, float rs, float reach) {
  Vec3 q = closestOnSegment(a, b, c);
  Vec3 delta = q - c;
  float d = glm::length(delta);
  float depth = r + rs - d;
  if (depth <= -reach) return std::nullopt;
  Vec3 n = d > kEps ? delta / d : Vec3(0, 1, 0);
  return Contact{c + n * rs, n, depth, n};
}

inline std::optional<Contact> capsuleCapsuleContact(Vec3 a, Vec3 b, float r, Vec3 a2, Vec3 b2, float r2, float reach) {
  Vec3 c1, c2;
  closestSegmentSegment(a, b, a2, b2, c1, c2);
  Vec3 delta = c1 - c2;
  float d = glm::length(delta);
  float depth = r + r2 - d;
  if (depth <= -reach) return std::nullopt;
  Vec3 n = d > kEps ? delta / d : Vec3(0, 1, 0);
  return Contact{c2 + n * r2, n, depth, n};
}

// An oriented box in world space: centre, unit axes and half extents along them.
struct Obb {
  Vec3 c;
  Vec3 u[3];
  Vec3 h;

  Vec3 local(Vec3 p) const {
    Vec3 d = p - c;
    return {glm::dot(d, u[0]), glm::dot(d, u[1]), glm::dot(d, u[2])};
  }
  Vec3 closest(Vec3 p) const {
    Vec3 l = glm::clamp(local(p), -h, h);
    return c + u[0] * l.x + u[1] * l.y + u[2] * l.z;
  }
  float dist2(Vec3 p) const {
    Vec3 q = closest(p);
    return glm::dot(p - q, p - q);
  }
};

inline Obb worldBox(const BoxCollider& box) {
  Vec3 pos, scale;
  Quat rot;
  box.transform().worldPose(pos, rot, scale);
  Obb o;
  o.c = pos + rot * (scale * box.center);
  o.u[0] = rot * Vec3(1, 0, 0);
  o.u[1] = rot * Vec3(0, 1, 0);
  o.u[2] = rot * Vec3(0, 0, 1);
  o.h = glm::abs(box.size * scale) * 0.5f;
  return o;
}

inline std::optional<Contact> boxContact(const Obb& box, Vec3 a, Vec3 b, float r, float reach) {
  // The distance from a segment point to a convex box is convex along the segment.
  float lo = 0.0f, hi = 1.0f;
  Vec3 ab = b - a;
  if (glm::dot(ab, ab) > kEps) {
    constexpr float kGold = 0.618034f;
    float x1 = hi - kGold * (hi - lo), x2 = lo + kGold * (hi - lo);
    float f1 = box.dist2(a + ab * x1), f2 = box.dist2(a + ab * x2);
    for (int i = 0; i < 28; ++i) {
      if (f1 <= f2) {
        hi = x2;
        x2 = x1;
        f2 = f1;
        x1 = hi - kGold * (hi - lo);
        f1 = box.dist2(a + ab * x1);
      } else {
        lo = x1;
        x1 = x2;
        f1 = f2;
        x2 = lo + kGold * (hi - lo);
        f2 = box.dist2(a + ab * x2);
      }
    }
  }
  float t = (lo + hi) * 0.5f;
  Vec3 p = a + ab * t;
  Vec3 q = box.closest(p);
  Vec3 delta = p - q;
  float d = glm::length(delta);
  if (d > 1e-5f) {
    float depth = r - d;
    if (depth <= -reach) return std::nullopt;
    // The face the point lies on; at an edge or corner the most upward of them.
    Vec3 l = box.local(q), face = delta / d;
    float bestY = -kInf;
    for (int i = 0; i < 3; ++i)
      if (std::abs(l[i]) >= box.h[i] - 1e-4f) {
        Vec3 fn = box.u[i] * (l[i] >= 0.0f ? 1.0f : -1.0f);
        if (fn.y > bestY) bestY = fn.y, face = fn;
      }
    return Contact{q, delta / d, depth, face};
  }
  // The segment passes through the box: push out through the nearest face, measured from the
  // segment point nearest the box's centre.
  p = closestOnSegment(a, b, box.c);
  Vec3 l = box.local(p);
  int axis = 0;
  float pen = kInf;
  for (int i = 0; i < 3; ++i) {
    float pi = box.h[i] - std::abs(l[i]);
    if (pi < pen) pen = pi, axis = i;
  }
  Vec3 n = box.u[axis] * (l[axis] >= 0.0f ? 1.0f : -1.0f);
  return Contact{p + n * pen, n, r + std::max(pen, 0.0f), n};
}

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
inline Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  Vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  Vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// The lower cap against the surface: the nearest point of the cells' triangles around it, so
// that a slope ahead pushes back before the cap is over it. A cap already below the surface is
// pushed up along the normal there.
inline std::optional<Contact> terrainContact(const Terrain& t, Vec3 a, Vec3 b, float r, float reach) {
  if (t.resolution < 2 || t.heights.size() < static_cast<size_t>(t.resolution) * t.resolution) return std::nullopt;
  Vec3 c = a.y <= b.y ? a : b;
  const Vec3 o = t.position();
  const int n = t.resolution - 1;
  const float cw = t.size.x / n, ch = t.size.y / n;
  if (!(cw > 0.0f && ch > 0.0f)) return std::nullopt;
  const float span = r + std::max(reach, 0.0f);
  int x0 = static_cast<int>(std::floor((c.x - span - o.x) / cw)),
      x1 = static_cast<int>(std::floor((c.x + span - o.x) / cw));
  int z0 = static_cast<int>(std::floor((c.z - span - o.z) / ch)),
      z1 = static_cast<int>(std::floor((c.z + span - o.z) / ch));
  if (x1 < 0 || z1 < 0 || x0 >= n || z0 >= n) return std::nullopt;
  if (t.contains(c)) {
    float h = t.worldHeight(c);
    if (c.y < h) {
      Vec3 nrm = t.surfaceNormalAt(c);
      float dist = (c.y - h) * nrm.y;
      return Contact{Vec3(c.x, h, c.z), nrm, r - dist, nrm};
    }
  }
  x0 = std::max(x0, 0);
  z0 = std::max(z0, 0);
  x1 = std::min(x1, n - 1);
  z1 = std::min(z1, n - 1);
  auto corner = [&](int x, int z) {
    return Vec3(o.x + x * cw, o.y + t.heights[static_cast<size_t>(z) * t.resolution + x], o.z + z * ch);
  };
  float best = kInf;
  Vec3 bestQ(0.0f), bestN(0, 1, 0);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      Vec3 p00 = corner(x, z), p10 = corner(x + 1, z), p01 = corner(x, z + 1), p11 = corner(x + 1, z + 1);
      for (int k = 0; k < 2; ++k) {
        Vec3 A = p00, B = k ? p11 : p10, C = k ? p01 : p11;
        Vec3 q = closestOnTriangle(c, A, B, C);
        float d2 = glm::dot(c - q, c - q);
        if (d2 < best) {
          best = d2;
          bestQ = q;
          Vec3 fn = glm::cross(C - A, B - A);
          bestN = fn.y < 0.0f ? -fn : fn;
        }
      }
    }
  if (best == kInf) return std::nullopt;
  float dist = std::sqrt(best);
  float depth = r - dist;
  if (depth <= -reach) return std::nullopt;
  Vec3 nrm = dist > 1e-5f ? (c - bestQ) / dist : glm::normalize(bestN);
  return Contact{bestQ, nrm, depth, glm::normalize(bestN)};
}

// Whether `o` is `root` or lies below it.
inline bool inSubtree(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace engine::geometry
