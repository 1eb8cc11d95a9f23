/*
 * Answers ray casts and box queries by filing the colliders' world bounds in grid cells and
 * running the shape tests on the candidates found there. Colliders come in through onEnable and go
 * out through onDisable; each holds a slot in entries, and the cells, the always list and the
 * chain on each object all refer to it by that index. With colliders registered, a query first
 * calls sync, which refreshes the filing, and then takes a new stamp. Queries are const yet write
 * to this shared state behind broad_, so they must run one at a time.
 */
#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/physics_geometry.h"
#include "platform/engine/registry.h"
#include "platform/engine/terrain.h"

namespace engine {

using namespace geometry;

// ---- broad phase --------------------------------------------------------------------------------

// A uniform grid of columns on x and z over the colliders' bounds. Terrains, huge shapes and
// shapes that wandered outside the grid since it was laid out sit in `always`, tested by every
// query. Stamps keep a collider spanning several cells from being tested twice in one query.
struct Physics::BroadPhase {
  struct Entry {
    // Null while the slot is free and waiting in freeSlots.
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
  // How many colliders other than terrains the last layout counted; refreshAll compares against it
  // to see when the cell size no longer suits.
  size_t layoutCount = 0;
  // Set by link when a shape falls outside the grid, and acted on in refreshAll, not in the
  // refresh of single objects.
  bool needLayout = true;
  bool needFull = true;
  // Starts at the largest value so that the first sync sees a new frame.
  uint64_t frame = std::numeric_limits<uint64_t>::max();
  uint32_t stamp = 0;
  std::vector<SceneObject*> moved;

  // When the counter wraps, the old stamps are cleared, or an entry last visited long ago could
  // match and be skipped. 0 is kept for entries not yet visited.
  uint32_t nextStamp() {
    if (++stamp == 0) {
      for (auto& e : entries) e.stamp = 0;
      stamp = 1;
    }
    return stamp;
  }

  // Works from the cell range stored in the entry, not from its bounds, so moveTo may replace e.b
  // beforehand. The order within a cell is not kept.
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
    // An empty range, so unlinking the slot again finds no cells to search.
    e.x1 = e.x0 - 1;
  }

  // Without a grid everything counts as outside, which keeps cellRange from clamping to w - 1 =
  // -1.
  bool outside(const Bounds& b) const {
    return w == 0 || b.min.x < ox || b.min.z < oz || b.max.x > ox + cell * w || b.max.z > oz + cell * h;
  }
  // Expects bounds inside the grid. The clamp catches the far edge: with ox 0, cell 2 and w 5, a
  // max.x of 10 gives column 5, which becomes 4.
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
    // An entry in always is filed again on each refresh, so it gets cells once it is back inside
    // the grid.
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
      // 8 by 8 cells are still filed, 9 by 8 are not. The range is emptied because no cell holds
      // this slot.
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
    // The cells must be empty before the link calls below, which only append.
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
      // moveTo can set needLayout partway through this loop; from then on new bounds are enough,
      // as layout files every entry.
      if (needLayout)
        e.b = e.c->bounds();  // filed anew below
      else
        moveTo(static_cast<int>(i), e.c->bounds());
    }
    // After a layout for 100 colliders, the grid is laid out again above 216 or below 42.
    if (needLayout || n > layoutCount * 2 + 16 || n * 2 + 16 < layoutCount) layout();
    needFull = false;
  }

  // Goes down through the children because a parent's move changes their world bounds too.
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
// Defined here because unique_ptr needs the complete BroadPhase to delete it.
Physics::~Physics() = default;

void Physics::add(Collider* c) {
  // Adding a registered collider again does nothing, which keeps it from taking two slots.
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
  // A reused slot must not keep the old range, stamp or flags.
  e = BroadPhase::Entry{};
  e.c = c;
  e.terrain = dynamic_cast<TerrainCollider*>(c) != nullptr;
  e.nextOnObject = c->object().colliderSlot_;
  c->object().colliderSlot_ = slot;
  c->broadSlot_ = slot;
  if (!e.terrain) e.b = c->bounds();
  // Before the first layout there is no grid, so the collider goes to always and asks for a
  // layout.
  broad_->link(slot);
}

void Physics::remove(Collider* c) {
  int slot = c->broadSlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= broad_->entries.size() || broad_->entries[slot].c != c) return;
  // Queries call through e.c without a null test, so the slot must leave the cells and always
  // before it is freed.
  broad_->unlink(slot);
  auto& entries = broad_->entries;
  // Following the address of each link lets the head of the chain and a later entry be cut out the
  // same way.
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
  // Adding a terrain again moves it to the back, where activeTerrain looks.
  std::erase(terrains_, t);
  terrains_.push_back(t);
}

void Physics::removeTerrain(Terrain* t) { std::erase(terrains_, t); }

// The object must not be listed already, since movedIndex_ can name only one place in the list.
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
  // This comes last: if o was the final element, the swap above has just written i back into it.
  o->movedIndex_ = -1;
}

// Forces the full refresh even when this frame has already had one.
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

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           const Collider* ignore) const {
  Vec3 dir = normalizedOrZero(direction);
  // Written as a negated comparison so that NaN is turned away along with negative distances.
  if (dir == Vec3(0.0f) || !(maxDistance >= 0.0f) || colliders_.empty()) return std::nullopt;
  sync();
  BroadPhase& bp = *broad_;
  const uint32_t s = bp.nextStamp();
  const SceneObject* ignoreObject = ignore ? &ignore->object() : nullptr;
  const Vec3 invD(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
  std::optional<RaycastHit> best;
  // An infinite range becomes a large finite one, so the clipping below starts from a finite t1.
  float bestT = std::isfinite(maxDistance) ? maxDistance : 1e30f;
  auto test = [&](BroadPhase::Entry& e) {
    Collider* c = e.c;
    if (c->isTrigger || c == ignore || (ignoreObject && &c->object() == ignoreObject)) return;
    // Entries in always skip the box test; a terrain's e.b is never filled in, so testing it would
    // lose hits.
    if (!e.always && !rayAabb(origin, invD, e.b, bestT)) return;
    // bestT shrinks with each hit, so later shapes are asked about a shorter ray. At equal
    // distance the later hit wins.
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
  // Narrows t0..t1 to the part of the ray between lo and hi on one axis. From o = -10 with d = 1
  // and a grid from 0 to 40, a is 10 and b is 50, so the walk starts at 10.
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
  // Rounding can put the entry point just past an edge, so the column is clamped into the grid.
  int cx = std::clamp(static_cast<int>((px - bp.ox) / bp.cell), 0, bp.w - 1);
  int cz = std::clamp(static_cast<int>((pz - bp.oz) / bp.cell), 0, bp.h - 1);
  int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
  // Distance along the ray to the first cell edge on one axis: from 3 in a cell from 0 to 10 with
  // d = 0.5 it is 14. A vertical ray gets kInf on both axes and stays in one column.
  auto boundary = [&](float o, float d, int c, int step, float origin0) {
    if (std::abs(d) < 1e-12f) return kInf;
    float edge = origin0 + bp.cell * static_cast<float>(c + (step > 0 ? 1 : 0));
    return (edge - o) / d;
  };
  float nextX = boundary(origin.x, dir.x, cx, stepX, bp.ox);
  float nextZ = boundary(origin.z, dir.z, cz, stepZ, bp.oz);
  // Distance along the ray between two x edges: a cell of 10 with dir.x 0.5 gives 20.
  const float dtX = std::abs(dir.x) < 1e-12f ? kInf : bp.cell / std::abs(dir.x);
  const float dtZ = std::abs(dir.z) < 1e-12f ? kInf : bp.cell / std::abs(dir.z);
  for (;;) {
    for (int slot : bp.cells[static_cast<size_t>(cz) * bp.w + cx]) bp.visit(bp.entries[slot], s, test);
    float next = std::min(nextX, nextZ);
    // A hit alone does not end the walk: a shape spanning several cells may be struck beyond this
    // one, with a nearer shape in the next.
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

// Appends to out without clearing it.
void Physics::overlapBounds(const Bounds& box, std::vector<Collider*>& out) const {
  if (colliders_.empty()) return;
  sync();
  BroadPhase& bp = *broad_;
  const uint32_t s = bp.nextStamp();
  auto take = [&](BroadPhase::Entry& e) {
    // Terrains are reported whatever the box, as their bounds are not kept here.
    if (!e.terrain && !e.b.intersects(box)) return;
    out.push_back(e.c);
  };
  for (int slot : bp.always) bp.visit(bp.entries[slot], s, take);
  if (bp.w == 0) return;
  // A box beyond the grid is clamped to the edge cells, where the bounds test in take drops what
  // it does not touch.
  int x0 = std::clamp(static_cast<int>(std::floor((box.min.x - bp.ox) / bp.cell)), 0, bp.w - 1);
  int x1 = std::clamp(static_cast<int>(std::floor((box.max.x - bp.ox) / bp.cell)), 0, bp.w - 1);
  int z0 = std::clamp(static_cast<int>(std::floor((box.min.z - bp.oz) / bp.cell)), 0, bp.h - 1);
  int z1 = std::clamp(static_cast<int>(std::floor((box.max.z - bp.oz) / bp.cell)), 0, bp.h - 1);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      for (int slot : bp.cells[static_cast<size_t>(z) * bp.w + x]) bp.visit(bp.entries[slot], s, take);
}

// Both calls may be repeated: add ignores a collider that holds its slot, and remove one that does
// not.
void Collider::onEnable() { engine().physics().add(this); }
void Collider::onDisable() { engine().physics().remove(this); }

}  // namespace engine
