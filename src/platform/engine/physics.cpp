#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/engine/terrain.h"

namespace engine {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kEps = 1e-6f;

float maxAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p, float* tOut = nullptr) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > kEps ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  if (tOut) *tOut = t;
  return a + ab * t;
}

// Closest points of two segments p1–q1 and p2–q2 (c1 on the first, c2 on the second).
void closestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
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
bool raySphere(Vec3 o, Vec3 d, Vec3 c, float r, float maxT, float& t) {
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
bool rayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, float maxT, float& tOut, Vec3& nOut) {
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

bool rayAabb(Vec3 o, Vec3 invD, const Bounds& b, float maxT) {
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

Bounds segmentBounds(Vec3 a, Vec3 b, float r) {
  return {glm::min(a, b) - Vec3(r), glm::max(a, b) + Vec3(r)};
}

std::optional<Contact> sphereContact(Vec3 a, Vec3 b, float r, Vec3 c, float rs, float reach) {
  Vec3 q = closestOnSegment(a, b, c);
  Vec3 delta = q - c;
  float d = glm::length(delta);
  float depth = r + rs - d;
  if (depth <= -reach) return std::nullopt;
  Vec3 n = d > kEps ? delta / d : Vec3(0, 1, 0);
  return Contact{c + n * rs, n, depth, n};
}

std::optional<Contact> capsuleCapsuleContact(Vec3 a, Vec3 b, float r, Vec3 a2, Vec3 b2, float r2, float reach) {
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

Obb worldBox(const BoxCollider& box) {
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

std::optional<Contact> boxContact(const Obb& box, Vec3 a, Vec3 b, float r, float reach) {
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
Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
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
std::optional<Contact> terrainContact(const Terrain& t, Vec3 a, Vec3 b, float r, float reach) {
  if (t.resolution < 2 || t.heights.size() < static_cast<size_t>(t.resolution) * t.resolution) return std::nullopt;
  Vec3 c = a.y <= b.y ? a : b;
  const Vec3 o = t.position();
  const int n = t.resolution - 1;
  const float cw = t.size.x / n, ch = t.size.y / n;
  if (!(cw > 0.0f && ch > 0.0f)) return std::nullopt;
  const float span = r + std::max(reach, 0.0f);
  int x0 = static_cast<int>(std::floor((c.x - span - o.x) / cw)), x1 = static_cast<int>(std::floor((c.x + span - o.x) / cw));
  int z0 = static_cast<int>(std::floor((c.z - span - o.z) / ch)), z1 = static_cast<int>(std::floor((c.z + span - o.z) / ch));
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
bool inSubtree(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

// ---- broad phase --------------------------------------------------------------------------------

// A uniform grid of columns on x and z over the colliders' bounds. Terrains, huge shapes and
// shapes that wandered outside the grid since it was laid out sit in `always`, tested by every
// query. Stamps keep a collider spanning several cells from being tested twice in one query.
struct Physics::BroadPhase {
  struct Entry {
    Collider* c = nullptr;
    Bounds b;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells covered; x1 < x0 when in `always`
    bool always = false;
    bool terrain = false;
    int nextOnObject = -1;  // the object's next collider
    uint32_t stamp = 0;
  };
  std::vector<Entry> entries;
  std::vector<int> freeSlots;
  std::vector<std::vector<int>> cells;
  std::vector<int> always;
  float ox = 0.0f, oz = 0.0f, cell = 1.0f;
  int w = 0, h = 0;
  size_t layoutCount = 0;
  bool needLayout = true;
  bool needFull = true;
  uint64_t frame = std::numeric_limits<uint64_t>::max();
  uint32_t stamp = 0;
  std::vector<SceneObject*> moved;

  uint32_t nextStamp() {
    if (++stamp == 0) {
      for (auto& e : entries) e.stamp = 0;
      stamp = 1;
    }
    return stamp;
  }


  void unlink(int slot) {
    Entry& e = entries[slot];
    if (e.always) {
      std::erase(always, slot);
    } else {
      for (int z = e.z0; z <= e.z1; ++z)
        for (int x = e.x0; x <= e.x1; ++x) {
          auto& v = cells[static_cast<size_t>(z) * w + x];
          auto it = std::find(v.begin(), v.end(), slot);
          if (it != v.end()) {
            *it = v.back();
            v.pop_back();
          }
        }
    }
    e.always = false;
    e.x1 = e.x0 - 1;
  }

  bool outside(const Bounds& b) const {
    return w == 0 || b.min.x < ox || b.min.z < oz || b.max.x > ox + cell * w || b.max.z > oz + cell * h;
  }
  void cellRange(const Bounds& b, int& x0, int& z0, int& x1, int& z1) const {
    x0 = std::clamp(static_cast<int>((b.min.x - ox) / cell), 0, w - 1);
    x1 = std::clamp(static_cast<int>((b.max.x - ox) / cell), 0, w - 1);
    z0 = std::clamp(static_cast<int>((b.min.z - oz) / cell), 0, h - 1);
    z1 = std::clamp(static_cast<int>((b.max.z - oz) / cell), 0, h - 1);
  }
  // New bounds for a filed entry; it is filed again only if it changed cells.
  void moveTo(int slot, const Bounds& nb) {
    Entry& e = entries[slot];
    e.b = nb;
    if (!e.always && e.x1 >= e.x0 && !outside(nb)) {
      int x0, z0, x1, z1;
      cellRange(nb, x0, z0, x1, z1);
      if (x0 == e.x0 && x1 == e.x1 && z0 == e.z0 && z1 == e.z1) return;
    }
    unlink(slot);
    link(slot);
  }

  void link(int slot) {
    Entry& e = entries[slot];
    bool out = outside(e.b);
    if (e.terrain || out) {
      if (out && !e.terrain) needLayout = true;
      e.always = true;
      always.push_back(slot);
      return;
    }
    cellRange(e.b, e.x0, e.z0, e.x1, e.z1);
    // A shape over many cells costs more to file than to test every time.
    if ((e.x1 - e.x0 + 1) * (e.z1 - e.z0 + 1) > 64) {
      e.x1 = e.x0 - 1;
      e.always = true;
      always.push_back(slot);
      return;
    }
    for (int z = e.z0; z <= e.z1; ++z)
      for (int x = e.x0; x <= e.x1; ++x) cells[static_cast<size_t>(z) * w + x].push_back(slot);
  }

  void refresh(int slot) {
    Entry& e = entries[slot];
    if (e.terrain) return;
    moveTo(slot, e.c->bounds());
  }

  void layout() {
    Vec3 lo(kInf), hi(-kInf);
    size_t n = 0;
    float extent = 0.0f;
    for (auto& e : entries) {
      if (!e.c || e.terrain) continue;
      lo = glm::min(lo, e.b.min);
      hi = glm::max(hi, e.b.max);
      extent += std::max(e.b.max.x - e.b.min.x, e.b.max.z - e.b.min.z);
      ++n;
    }
    for (auto& v : cells) v.clear();
    always.clear();
    for (auto& e : entries) e.always = false, e.x1 = e.x0 - 1;
    layoutCount = n;
    needLayout = false;
    if (n == 0) {
      w = h = 0;
      cells.clear();
    } else {
      // Room for movers to wander before the grid must be laid out again.
      float sx = hi.x - lo.x, sz = hi.z - lo.z;
      float pad = std::max({sx, sz, 1.0f}) * 0.1f + 1.0f;
      lo -= Vec3(pad);
      hi += Vec3(pad);
      sx = hi.x - lo.x;
      sz = hi.z - lo.z;
      // About two colliders a cell, never finer than a typical collider, at most 256 cells a side.
      float c = std::max(std::sqrt(sx * sz / static_cast<float>(n) * 2.0f), extent / static_cast<float>(n));
      c = std::max({c, sx / 256.0f, sz / 256.0f, 1e-3f});
      ox = lo.x;
      oz = lo.z;
      cell = c;
      w = std::max(1, static_cast<int>(std::ceil(sx / c)));
      h = std::max(1, static_cast<int>(std::ceil(sz / c)));
      cells.resize(static_cast<size_t>(w) * h);
    }
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].c) link(static_cast<int>(i));
  }

  void refreshAll() {
    size_t n = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      Entry& e = entries[i];
      if (!e.c) continue;
      ++n;
      if (e.terrain || (e.c->isStatic && !needLayout)) continue;
      if (needLayout) e.b = e.c->bounds();  // filed anew below
      else moveTo(static_cast<int>(i), e.c->bounds());
    }
    if (needLayout || n > layoutCount * 2 + 16 || n * 2 + 16 < layoutCount) layout();
    needFull = false;
  }

  void refreshObject(SceneObject* o) {
    if (o->isDestroyed()) return;
    for (int slot = o->colliderSlot_; slot >= 0; slot = entries[slot].nextOnObject) refresh(slot);
    for (SceneObject* ch : o->children()) refreshObject(ch);
  }

  template <class F>
  void visit(Entry& e, uint32_t s, F&& f) {
    if (e.stamp == s) return;
    e.stamp = s;
    f(e);
  }
};

Physics::Physics(Engine& engine) : engine_(engine), broad_(std::make_unique<BroadPhase>()) {}
Physics::~Physics() = default;

void Physics::add(Collider* c) {
  if (c->broadSlot_ >= 0 && static_cast<size_t>(c->broadSlot_) < broad_->entries.size() &&
      broad_->entries[c->broadSlot_].c == c)
    return;
  colliders_.push_back(c);
  int slot;
  if (!broad_->freeSlots.empty()) {
    slot = broad_->freeSlots.back();
    broad_->freeSlots.pop_back();
  } else {
    slot = static_cast<int>(broad_->entries.size());
    broad_->entries.emplace_back();
  }
  auto& e = broad_->entries[slot];
  e = BroadPhase::Entry{};
  e.c = c;
  e.terrain = dynamic_cast<TerrainCollider*>(c) != nullptr;
  e.nextOnObject = c->object().colliderSlot_;
  c->object().colliderSlot_ = slot;
  c->broadSlot_ = slot;
  if (!e.terrain) e.b = c->bounds();
  broad_->link(slot);
}

void Physics::remove(Collider* c) {
  int slot = c->broadSlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= broad_->entries.size() || broad_->entries[slot].c != c) return;
  broad_->unlink(slot);
  auto& entries = broad_->entries;
  for (int* link = &c->object().colliderSlot_; *link >= 0; link = &entries[*link].nextOnObject)
    if (*link == slot) {
      *link = entries[slot].nextOnObject;
      break;
    }
  entries[slot].c = nullptr;
  entries[slot].nextOnObject = -1;
  broad_->freeSlots.push_back(slot);
  c->broadSlot_ = -1;
  std::erase(colliders_, c);
}

void Physics::addTerrain(Terrain* t) {
  std::erase(terrains_, t);
  terrains_.push_back(t);
}

void Physics::removeTerrain(Terrain* t) { std::erase(terrains_, t); }

void Physics::noteMoved(SceneObject* o) {
  o->movedIndex_ = static_cast<int>(broad_->moved.size());
  broad_->moved.push_back(o);
}

void Physics::forgetMoved(SceneObject* o) {
  auto& v = broad_->moved;
  int i = o->movedIndex_;
  if (i < 0 || static_cast<size_t>(i) >= v.size() || v[i] != o) return;
  v[i] = v.back();
  v[i]->movedIndex_ = i;
  v.pop_back();
  o->movedIndex_ = -1;
}

void Physics::syncTransforms() {
  broad_->needFull = true;
  sync();
}

void Physics::sync() const {
  BroadPhase& bp = *broad_;
  uint64_t frame = engine_.time().frameCount;
  if (bp.frame != frame) {
    bp.frame = frame;
    bp.needFull = true;
  }
  if (bp.needFull) {
    bp.refreshAll();
  } else {
    // Strays outside the grid wait in `always` until the next frame's refresh lays it out anew.
    for (size_t i = 0; i < bp.moved.size(); ++i) bp.refreshObject(bp.moved[i]);
  }
  for (SceneObject* o : bp.moved) o->movedIndex_ = -1;
  bp.moved.clear();
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, const Collider* ignore) const {
  Vec3 dir = normalizedOrZero(direction);
  if (dir == Vec3(0.0f) || !(maxDistance >= 0.0f) || colliders_.empty()) return std::nullopt;
  sync();
  BroadPhase& bp = *broad_;
  const uint32_t s = bp.nextStamp();
  const SceneObject* ignoreObject = ignore ? &ignore->object() : nullptr;
  const Vec3 invD(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
  std::optional<RaycastHit> best;
  float bestT = std::isfinite(maxDistance) ? maxDistance : 1e30f;
  auto test = [&](BroadPhase::Entry& e) {
    Collider* c = e.c;
    if (c->isTrigger || c == ignore || (ignoreObject && &c->object() == ignoreObject)) return;
    if (!e.always && !rayAabb(origin, invD, e.b, bestT)) return;
    if (auto hit = c->raycast(origin, dir, bestT); hit && hit->distance <= bestT) {
      bestT = hit->distance;
      best = hit;
    }
  };
  for (int slot : bp.always) bp.visit(bp.entries[slot], s, test);
  if (bp.w == 0) return best;

  // Walk the columns the ray crosses, nearest first, until the next column lies beyond the best hit.
  float t0 = 0.0f, t1 = bestT;
  const float gx1 = bp.ox + bp.cell * bp.w, gz1 = bp.oz + bp.cell * bp.h;
  auto clip = [&](float o, float d, float lo, float hi) {
    if (std::abs(d) < 1e-12f) return o >= lo && o <= hi;
    float a = (lo - o) / d, b = (hi - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  };
  if (!clip(origin.x, dir.x, bp.ox, gx1) || !clip(origin.z, dir.z, bp.oz, gz1)) return best;
  float px = origin.x + dir.x * t0, pz = origin.z + dir.z * t0;
  int cx = std::clamp(static_cast<int>((px - bp.ox) / bp.cell), 0, bp.w - 1);
  int cz = std::clamp(static_cast<int>((pz - bp.oz) / bp.cell), 0, bp.h - 1);
  int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
  auto boundary = [&](float o, float d, int c, int step, float origin0) {
    if (std::abs(d) < 1e-12f) return kInf;
    float edge = origin0 + bp.cell * static_cast<float>(c + (step > 0 ? 1 : 0));
    return (edge - o) / d;
  };
  float nextX = boundary(origin.x, dir.x, cx, stepX, bp.ox);
  float nextZ = boundary(origin.z, dir.z, cz, stepZ, bp.oz);
  const float dtX = std::abs(dir.x) < 1e-12f ? kInf : bp.cell / std::abs(dir.x);
  const float dtZ = std::abs(dir.z) < 1e-12f ? kInf : bp.cell / std::abs(dir.z);
  for (;;) {
    for (int slot : bp.cells[static_cast<size_t>(cz) * bp.w + cx]) bp.visit(bp.entries[slot], s, test);
    float next = std::min(nextX, nextZ);
    if (next > bestT || next > t1) break;
    if (nextX < nextZ) {
      cx += stepX;
      nextX += dtX;
      if (cx < 0 || cx >= bp.w) break;
    } else {
      cz += stepZ;
      nextZ += dtZ;
      if (cz < 0 || cz >= bp.h) break;
    }
  }
  return best;
}

void Physics::overlapBounds(const Bounds& box, std::vector<Collider*>& out) const {
  if (colliders_.empty()) return;
  sync();
  BroadPhase& bp = *broad_;
  const uint32_t s = bp.nextStamp();
  auto take = [&](BroadPhase::Entry& e) {
    if (!e.terrain && !e.b.intersects(box)) return;
    out.push_back(e.c);
  };
  for (int slot : bp.always) bp.visit(bp.entries[slot], s, take);
  if (bp.w == 0) return;
  int x0 = std::clamp(static_cast<int>(std::floor((box.min.x - bp.ox) / bp.cell)), 0, bp.w - 1);
  int x1 = std::clamp(static_cast<int>(std::floor((box.max.x - bp.ox) / bp.cell)), 0, bp.w - 1);
  int z0 = std::clamp(static_cast<int>(std::floor((box.min.z - bp.oz) / bp.cell)), 0, bp.h - 1);
  int z1 = std::clamp(static_cast<int>(std::floor((box.max.z - bp.oz) / bp.cell)), 0, bp.h - 1);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      for (int slot : bp.cells[static_cast<size_t>(z) * bp.w + x]) bp.visit(bp.entries[slot], s, take);
}

void Collider::onEnable() { engine().physics().add(this); }
void Collider::onDisable() { engine().physics().remove(this); }

// ---- registry entries -------------------------------------------------------------------------

#define WP_ENGINE_CLASS(T, body)                \
  const ClassInfo& T::staticClass() {           \
    static const ClassInfo info = [] {          \
      ClassInfo i(#T);                          \
      [[maybe_unused]] ClassBuilder<T> b(i);    \
      b.field("center", &T::center, "offset of the shape in the object's space"); \
      b.field("isTrigger", &T::isTrigger, "ray casts and movers pass through"); \
      body;                                     \
      return i;                                 \
    }();                                        \
    return info;                                \
  }                                             \
  const ClassInfo& T::classInfo() const { return staticClass(); }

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
  h.distance = t;
  h.point = origin + dir * t;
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

void CapsuleCollider::segment(Vec3& a, Vec3& b, float& r) const {
  Vec3 pos, scale;
  Quat rot;
  transform().worldPose(pos, rot, scale);
  Vec3 c = pos + rot * (scale * center);
  r = radius * std::max(std::abs(scale.x), std::abs(scale.z));
  float half = std::max(0.0f, height * std::abs(scale.y) * 0.5f - r);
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
  Vec3 e = glm::abs(o.u[0]) * o.h.x + glm::abs(o.u[1]) * o.h.y + glm::abs(o.u[2]) * o.h.z;
  return {o.c - e, o.c + e};
}

std::optional<RaycastHit> BoxCollider::raycast(Vec3 origin, Vec3 dir, float maxDistance) const {
  Obb o = worldBox(*this);
  float tmin = -kInf, tmax = kInf;
  int axis = -1;
  float sign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    float e = glm::dot(o.u[i], o.c - origin);
    float f = glm::dot(o.u[i], dir);
    if (std::abs(f) > 1e-9f) {
      float ta = (e - o.h[i]) / f, tb = (e + o.h[i]) / f;
      if (ta > tb) std::swap(ta, tb);
      if (ta > tmin) tmin = ta, axis = i, sign = f > 0.0f ? -1.0f : 1.0f;
      tmax = std::min(tmax, tb);
      if (tmin > tmax) return std::nullopt;
    } else if (std::abs(e) > o.h[i]) {
      return std::nullopt;  // parallel to this slab and outside it
    }
  }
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
  if (!t) return {};
  Vec3 o = t->position();
  float lo = 0.0f, hi = 0.0f;
  if (!t->heights.empty()) {
    auto [mn, mx] = std::minmax_element(t->heights.begin(), t->heights.end());
    lo = *mn;
    hi = *mx;
  }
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
