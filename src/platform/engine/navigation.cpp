#include "platform/engine/navigation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/registry.h"
#include "platform/engine/terrain.h"

namespace engine {

namespace {
constexpr float kSqrt2 = 1.41421356f;
constexpr size_t kCacheLimit = 8192;

// A mover's collider must not mark cells: the grid stays as built until the next rebuild, so the
// cells would remain blocked after it had left.
bool isMover(const SceneObject* o) {
  for (; o; o = o->parent())
    if (o->getComponent<NavMeshAgent>() || o->getComponent<CharacterController>()) return true;
  return false;
}
}  // namespace

struct Navigation::Grid {
  float ox = 0.0f, oz = 0.0f, cell = 1.0f;
  int w = 0, h = 0;
  std::vector<uint8_t> open;

  // Search scratch, reused: a cell's g and parent are valid while its stamp is the search's.
  std::vector<float> g;
  std::vector<int> parent;
  std::vector<uint32_t> seen, closed;
  // Raising the stamp makes every older entry in seen and closed stale at once, which spares
  // clearing the arrays for each search.
  uint32_t stamp = 0;
  std::vector<std::pair<float, int>> heap;
  // Corner cells of found paths by (start cell, goal cell); incomplete ones end short of the goal.
  struct Found {
    std::vector<int> cells;
    bool complete = true;
  };
  std::unordered_map<uint64_t, Found> cache;

  // Outside the grid counts as blocked, so neighbours can be probed at the edges without a check
  // first.
  bool isOpen(int x, int z) const { return x >= 0 && z >= 0 && x < w && z < h && open[static_cast<size_t>(z) * w + x]; }
  // Writes x and z even when it returns false; rebuild and plan clamp them afterwards. Floor
  // matters left of the origin: -0.3 must give column -1, where a plain cast would give 0.
  bool cellOf(Vec3 p, int& x, int& z) const {
    float u = (p.x - ox) / cell, v = (p.z - oz) / cell;
    x = static_cast<int>(std::floor(u));
    z = static_cast<int>(std::floor(v));
    return x >= 0 && z >= 0 && x < w && z < h;
  }
  Vec3 center(int c) const {
    const int column = c % w, row = c / w;
    return {ox + (column + 0.5f) * cell, 0.0f, oz + (row + 0.5f) * cell};
  }

  // Nearest open cell to (x, z), searched in growing square rings; -1 if none within reach.
  int nearestOpen(int x, int z, int reach = 24) const {
    x = std::clamp(x, 0, w - 1);
    z = std::clamp(z, 0, h - 1);
    if (isOpen(x, z)) return z * w + x;
    // Distance ranks cells within one ring only, and the first ring with an open cell ends the
    // search: offset (3, 3) in ring 3 is taken before (4, 0) in ring 4.
    for (int r = 1; r <= reach; ++r) {
      int best = -1;
      float bestD = 1e30f;
      for (int dz = -r; dz <= r; ++dz)
        for (int dx = -r; dx <= r; ++dx) {
          if (std::max(std::abs(dx), std::abs(dz)) != r || !isOpen(x + dx, z + dz)) continue;
          float d = float(dx * dx + dz * dz);
          if (d < bestD) bestD = d, best = (z + dz) * w + (x + dx);
        }
      if (best >= 0) return best;
    }
    return -1;
  }

  // Every cell the segment a–b crosses is open (both side cells where it passes a cell corner).
  bool lineOpen(Vec3 a, Vec3 b) const {
    float u0 = (a.x - ox) / cell, v0 = (a.z - oz) / cell, u1 = (b.x - ox) / cell, v1 = (b.z - oz) / cell;
    int x = static_cast<int>(std::floor(u0)), z = static_cast<int>(std::floor(v0));
    const int ex = static_cast<int>(std::floor(u1)), ez = static_cast<int>(std::floor(v1));
    if (!isOpen(x, z) || !isOpen(ex, ez)) return false;
    const float du = u1 - u0, dv = v1 - v0;
    const int sx = du > 0 ? 1 : -1, sz = dv > 0 ? 1 : -1;
    const float inf = 1e30f;
    float tx = std::abs(du) < 1e-9f ? inf : ((x + (sx > 0 ? 1 : 0)) - u0) / du;
    float tz = std::abs(dv) < 1e-9f ? inf : ((z + (sz > 0 ? 1 : 0)) - v0) / dv;
    const float ddx = std::abs(du) < 1e-9f ? inf : 1.0f / std::abs(du);
    const float ddz = std::abs(dv) < 1e-9f ? inf : 1.0f / std::abs(dv);
    for (int guard = 2 * (w + h) + 4; (x != ex || z != ez) && guard > 0; --guard) {
      // The next crossing lies at or past the segment's end: every cell it meets was open. (An end
      // on a cell's edge may round to a crossing just short of the end, which would lead past the
      // end's cell and refuse a straight line.)
      if (std::min(tx, tz) >= 1.0f - 1e-6f) return true;
      if (tx < tz - 1e-6f) {
        x += sx;
        tx += ddx;
      } else if (tz < tx - 1e-6f) {
        z += sz;
        tz += ddz;
      } else {
        if (!isOpen(x + sx, z) || !isOpen(x, z + sz)) return false;
        x += sx;
        z += sz;
        tx += ddx;
        tz += ddz;
      }
      if (!isOpen(x, z)) return false;
    }
    return true;
  }

  // Length of the shortest way on an empty grid, diagonals first: for 5 columns and 2 rows, 7 -
  // 0.586 * 2 = 5.83 cells, which is 2 diagonal steps and 3 straight ones.
  float heuristic(int a, int b) const {
    int dx = std::abs(a % w - b % w), dz = std::abs(a / w - b / w);
    return cell * (float(dx + dz) + (kSqrt2 - 2.0f) * float(std::min(dx, dz)));
  }

  // A* over the 8-connected grid (no cutting corners). Returns the cells from start to the goal,
  // or to the cell nearest the goal it reached within `limit` expansions; `expanded` reports the work.
  std::vector<int> search(int start, int goal, int limit, int& expanded) {
    const size_t n = static_cast<size_t>(w) * h;
    if (g.size() != n) {
      g.assign(n, 0.0f);
      parent.assign(n, -1);
      seen.assign(n, 0);
      closed.assign(n, 0);
      stamp = 0;
    }
    // When the counter wraps to 0, stamps from long ago could match again, so both arrays are
    // cleared and counting restarts at 1; 0 stays the mark of a cell not yet visited.
    if (++stamp == 0) {
      std::fill(seen.begin(), seen.end(), 0);
      std::fill(closed.begin(), closed.end(), 0);
      stamp = 1;
    }
    heap.clear();
    // std::greater puts the lowest estimate at the front. Equal estimates are ordered by cell
    // number, so the same grid and ends give the same path.
    auto push = [&](float f, int c) {
      heap.emplace_back(f, c);
      std::push_heap(heap.begin(), heap.end(), std::greater<>());
    };
    g[start] = 0.0f;
    parent[start] = -1;
    seen[start] = stamp;
    push(heuristic(start, goal), start);
    int best = start;
    float bestH = heuristic(start, goal);
    expanded = 0;
    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!heap.empty()) {
      std::pop_heap(heap.begin(), heap.end(), std::greater<>());
      int c = heap.back().second;
      heap.pop_back();
      // A cell is pushed again when a shorter way to it turns up; its older entry stays in the
      // heap and is dropped here.
      if (closed[c] == stamp) continue;
      closed[c] = stamp;
      ++expanded;
      if (c == goal) {
        best = c;
        break;
      }
      float hc = heuristic(c, goal);
      // Remembers the expanded cell nearest the goal by estimate, where the path ends if the goal
      // is not reached.
      if (hc < bestH) bestH = hc, best = c;
      if (expanded >= limit) break;
      int cx = c % w, cz = c / w;
      for (int k = 0; k < 8; ++k) {
        int nx = cx + kDx[k], nz = cz + kDz[k];
        if (!isOpen(nx, nz)) continue;
        // A diagonal step needs both cells beside it open, the same rule lineOpen applies at a
        // cell corner.
        if (k >= 4 && (!isOpen(cx + kDx[k], cz) || !isOpen(cx, cz + kDz[k]))) continue;
        int nc = nz * w + nx;
        if (closed[nc] == stamp) continue;
        float ng = g[c] + (k >= 4 ? kSqrt2 : 1.0f) * cell;
        if (seen[nc] != stamp || ng < g[nc]) {
          seen[nc] = stamp;
          g[nc] = ng;
          parent[nc] = c;
          // A hair of weight on the estimate breaks ties toward the goal.
          push(ng + heuristic(nc, goal) * 1.001f, nc);
        }
      }
    }
    std::vector<int> path;
    // The start's parent is -1, which ends the walk back. The path holds the start at least, so
    // its last cell can be read without a check.
    for (int c = best; c >= 0; c = parent[c]) path.push_back(c);
    std::reverse(path.begin(), path.end());
    return path;
  }

  // The corners of a cell path: from `from`, the farthest cell still in a straight open line,
  // again and again (the last cell is left out: the caller ends at its own goal point).
  std::vector<int> pull(Vec3 from, const std::vector<int>& path) const {
    std::vector<int> out;
    Vec3 anchor = from;
    size_t i = 0;
    while (i + 1 < path.size()) {
      size_t last = i;
      // Stops at the first cell out of line, even if a later one would be in line again.
      for (size_t j = i + 1; j < path.size() && lineOpen(anchor, center(path[j])); ++j) last = j;
      if (last + 1 == path.size()) break;
      // Should not even the next cell be in line, it is taken anyway: each round then moves on and
      // the loop ends.
      if (last == i) last = i + 1;
      out.push_back(path[last]);
      anchor = center(path[last]);
      i = last;
    }
    return out;
  }
};

Navigation::Navigation(Engine& engine) : engine_(engine), physics_(engine.physics()) {}
Navigation::~Navigation() = default;

bool Navigation::hasGrid() const { return grid_ != nullptr; }

void Navigation::rebuild() {
  grid_.reset();
  Terrain* t = physics_.activeTerrain();
  builtFor_ = t;
  if (!t || t->resolution < 2 || t->heights.size() < static_cast<size_t>(t->resolution) * t->resolution ||
      t->size.x <= 0.0f || t->size.y <= 0.0f)
    return;
  auto g = std::make_unique<Grid>();
  Vec3 o = t->position();
  g->cell = cellSize > 0.0f ? cellSize : std::max(0.5f, std::max(t->size.x, t->size.y) / 512.0f);
  g->ox = o.x;
  g->oz = o.z;
  g->w = std::max(1, static_cast<int>(std::ceil(t->size.x / g->cell)));
  g->h = std::max(1, static_cast<int>(std::ceil(t->size.y / g->cell)));
  g->open.assign(static_cast<size_t>(g->w) * g->h, 1);

  const float minUp = std::cos(glm::radians(std::clamp(maxSlope, 0.0f, 90.0f)));
  for (int z = 0; z < g->h; ++z)
    for (int x = 0; x < g->w; ++x) {
      Vec3 c = g->center(z * g->w + x);
      if (t->normalAt(c, o).y < minUp) g->open[static_cast<size_t>(z) * g->w + x] = 0;
    }

  const float r = std::max(agentRadius, 0.01f);
  const float top = std::max(agentHeight - r, r);
  for (Collider* c : physics_.colliders()) {
    if (c->isTrigger) continue;
    if (!dynamic_cast<BoxCollider*>(c) && !dynamic_cast<SphereCollider*>(c) && !dynamic_cast<CapsuleCollider*>(c))
      continue;
    if (isMover(&c->object())) continue;
    Bounds b = c->bounds();
    int x0, z0, x1, z1;
    g->cellOf(b.min - Vec3(r), x0, z0);
    g->cellOf(b.max + Vec3(r), x1, z1);
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, g->w - 1);
    z1 = std::min(z1, g->h - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        size_t i = static_cast<size_t>(z) * g->w + x;
        if (!g->open[i]) continue;
        Vec3 p = g->center(static_cast<int>(i));
        float ground = t->worldHeight(p);
        auto k = c->capsuleContact(Vec3(p.x, ground + r, p.z), Vec3(p.x, ground + top, p.z), r, 0.0f);
        if (k && k->depth > 0.0f) g->open[i] = 0;
      }
  }
  grid_ = std::move(g);
}

bool Navigation::walkable(Vec3 p) const {
  keepCurrent();
  if (!grid_) return true;
  int x, z;
  return grid_->cellOf(p, x, z) && grid_->isOpen(x, z);
}

std::vector<Vec3> Navigation::findPath(Vec3 from, Vec3 to) const {
  std::vector<Vec3> out;
  // Without a budget the search runs at once and is not charged to the agents, but its result
  // enters the cache they share.
  plan(from, to, out, nullptr);
  return out;
}

bool Navigation::requestPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
  uint64_t frame = engine_.time().frameCount;
  if (frame != budgetFrame_) {
    budgetFrame_ = frame;
    budgetUsed_ = 0;
  }
  // Can be negative after an overrun: with 110000 of 120000 spent, a search of 40000 leaves
  // -30000. Straight lines and cached paths are still answered then; only new searches wait.
  int budget = frameSearchBudget - budgetUsed_;
  bool ok = plan(from, to, corners, &budget);
  budgetUsed_ = frameSearchBudget - budget;
  return ok;
}

bool Navigation::plan(Vec3 from, Vec3 to, std::vector<Vec3>& corners, int* budget) const {
  corners.clear();
  keepCurrent();
  Grid* g = grid_.get();
  if (!g) {
    corners.push_back(to);
    return true;
  }
  Terrain* t = physics_.activeTerrain();
  auto onGround = [&](Vec3 p) {
    if (t) p.y = t->worldHeight(p);
    return p;
  };
  int sx, sz, gx, gz;
  g->cellOf(from, sx, sz);
  g->cellOf(to, gx, gz);
  int start = g->nearestOpen(sx, sz);
  int goal = g->nearestOpen(gx, gz);
  if (start < 0 || goal < 0) {
    corners.push_back(onGround(to));  // lost far from any walkable ground: go straight
    return true;
  }
  Vec3 goalPoint = to;
  if (!(gx >= 0 && gz >= 0 && gx < g->w && gz < g->h && goal == gz * g->w + gx)) goalPoint = g->center(goal);
  Vec3 startPoint = from;
  if (!(sx >= 0 && sz >= 0 && sx < g->w && sz < g->h && start == sz * g->w + sx)) {
    startPoint = g->center(start);
    corners.push_back(onGround(startPoint));  // back onto the walkable ground first
  }
  if (start == goal || g->lineOpen(startPoint, goalPoint)) {
    corners.push_back(onGround(goalPoint));
    return true;
  }
  uint64_t key = (static_cast<uint64_t>(start) << 32) | static_cast<uint32_t>(goal);
  auto it = g->cache.find(key);
  if (it == g->cache.end()) {
    // A search is never cut short by the budget (a cut one would be kept as a poor path); the
    // frame's last search may overrun it, and the next agents wait.
    if (budget && *budget <= 0) {
      corners.clear();
      return false;
    }
    int expanded = 0;
    std::vector<int> path = g->search(start, goal, std::max(maxSearchNodes, 1), expanded);
    ++searches_;
    if (budget) *budget -= expanded;
    Grid::Found found{g->pull(startPoint, path), path.back() == goal};
    // A search that ran out (or found no way through) ends at the nearest cell it reached.
    if (!found.complete) found.cells.push_back(path.back());
    if (g->cache.size() >= kCacheLimit) g->cache.clear();
    it = g->cache.emplace(key, std::move(found)).first;
  }
  for (int c : it->second.cells) corners.push_back(onGround(g->center(c)));
  if (it->second.complete) corners.push_back(onGround(goalPoint));
  return true;
}

// ---- agent --------------------------------------------------------------------------------------

const ClassInfo& NavMeshAgent::staticClass() {
  static const ClassInfo info = [] {
    ClassInfo i("NavMeshAgent");
    ClassBuilder<NavMeshAgent> b(i);
    b.field("speed", &NavMeshAgent::speed, "units per second");
    b.field("angularSpeed", &NavMeshAgent::angularSpeed, "degrees per second when turning");
    b.field("stoppingDistance", &NavMeshAgent::stoppingDistance, "stops once this little path is left");
    b.field("updateRotation", &NavMeshAgent::updateRotation, "turn to face the way it goes");
    b.field("isStopped", &NavMeshAgent::isStopped, "hold still, keeping the path");
    b.op("ResetPath", &NavMeshAgent::resetPath, "drop the path and stand still");
    return i;
  }();
  return info;
}
const ClassInfo& NavMeshAgent::classInfo() const { return staticClass(); }

void NavMeshAgent::setDestination(Vec3 target) {
  // A NaN never equals itself, so it would pass the test below on each call and then spread into
  // the position.
  if (!(std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.z))) return;
  if (hasPath_ && target == destination_) return;
  destination_ = target;
  hasPath_ = true;
  // The old corners stay in use until update gets a new plan, so an agent sent elsewhere keeps
  // walking while it waits for budget.
  dirty_ = true;
}

void NavMeshAgent::resetPath() {
  hasPath_ = planned_ = dirty_ = false;
  corners_.clear();
  corner_ = 0;
  velocity_ = Vec3(0.0f);
}

void NavMeshAgent::warp(Vec3 position) {
  if (Terrain* t = activeTerrain(engine())) position.y = t->worldHeight(position);
  transform().setPosition(position);
  // The old corners start from another place. Clearing planned_ holds the agent still until a new
  // plan, and stops update from taking the old one back as still fitting.
  if (hasPath_) dirty_ = true, planned_ = false;
}

std::vector<Vec3> NavMeshAgent::corners() const {
  if (corner_ >= corners_.size()) return {};
  return {corners_.begin() + static_cast<std::ptrdiff_t>(corner_), corners_.end()};
}

float NavMeshAgent::remainingDistance() const { return hasPath_ ? remainingFrom(transform().position()) : 0.0f; }

float NavMeshAgent::remainingFrom(Vec3 pos) const {
  if (!hasPath_) return 0.0f;
  if (!planned_ || dirty_) return distance(pos, destination_);
  float d = 0.0f;
  Vec3 at = pos;
  for (size_t i = corner_; i < corners_.size(); ++i) {
    d += distance(at, corners_[i]);
    at = corners_[i];
  }
  return d;
}

// The sum's terms are never negative, so once it passes the limit it stays past it: the answer is
// the one the whole sum gives, without measuring the rest of the path each frame.
bool NavMeshAgent::within(Vec3 pos, float limit) const {
  if (!planned_ || dirty_) return distance(pos, destination_) <= limit;
  float d = 0.0f;
  Vec3 at = pos;
  for (size_t i = corner_; i < corners_.size(); ++i) {
    d += distance(at, corners_[i]);
    if (d > limit) return false;
    at = corners_[i];
  }
  return d <= limit;
}

void NavMeshAgent::plan(Vec3 from) {
  // requestPath empties the list it is given, so it gets a local one: a refusal leaves the current
  // corners as they were.
  std::vector<Vec3> out;
  if (!engine().navigation().requestPath(from, destination_, out)) return;  // over budget: next frame
  corners_ = std::move(out);
  corner_ = 0;
  plannedFor_ = destination_;
  planned_ = true;
  dirty_ = false;
}

void NavMeshAgent::update() {
  if (!hasPath_) {
    velocity_ = Vec3(0.0f);
    return;
  }
  Transform& tr = transform();
  Vec3 pos = tr.position();
  if (dirty_) {
    if (planned_ && destination_ == plannedFor_)
      dirty_ = false;  // sent away and back within a frame
    else
      plan(pos);
  }
  const float dt = engine().time().deltaTime;
  // Planning comes first, so a stopped agent still gets its path. A dt of zero must end here
  // because the velocity is divided by it.
  if (!planned_ || isStopped || dt <= 0.0f || within(pos, stoppingDistance)) {
    velocity_ = Vec3(0.0f);
    return;
  }
  Terrain* t = activeTerrain(engine());
  const Vec3 start = pos;
  // The distance for this frame may pass several corners: of 0.07 units, a corner 0.05 away uses
  // up part and 0.02 goes toward the next.
  float step = speed * dt;
  while (step > 0.0f && corner_ < corners_.size()) {
    Vec3 c = corners_[corner_];
    Vec3 d = c - pos;
    if (t) d.y = 0.0f;  // over the terrain: walk on x and z, the ground gives the height
    float len = glm::length(d);
    // Also takes a corner at zero distance, which keeps len above zero for the division below.
    if (len <= step) {
      pos += d;
      step -= len;
      ++corner_;
      // Keep the last corner as the point the remaining distance is measured to.
      if (corner_ == corners_.size()) {
        corner_ = corners_.size() - 1;
        break;
      }
    } else {
      pos += d * (step / len);
      step = 0.0f;
    }
  }
  if (t) pos.y = t->worldHeight(pos);
  // Measured after the height is set, so it includes climbing and descending.
  velocity_ = (pos - start) / dt;
  tr.setPosition(pos);

  Vec3 dir(pos.x - start.x, 0.0f, pos.z - start.z);
  // After almost no horizontal movement the direction means nothing, so the facing is kept.
  if (updateRotation && glm::dot(dir, dir) > 1e-12f) {
    Quat cur = tr.rotation();
    Quat want = lookRotation(dir);
    // q and -q are the same rotation, hence the absolute value; rounding may lift the dot product
    // above 1, where acos gives NaN.
    float c = std::min(1.0f, std::abs(glm::dot(cur, want)));
    if (c < 0.999999f) {
      float angle = glm::degrees(2.0f * std::acos(c));
      float maxTurn = angularSpeed * dt;
      // Turns by the share of the angle this frame allows: at 360 degrees per second and dt 0.02
      // that is 7.2 degrees, so a 90 degree turn is interpolated with t = 0.08.
      tr.setRotation(angle <= maxTurn ? want : slerpClamped(cur, want, maxTurn / angle));
    }
  }
}

}  // namespace engine
