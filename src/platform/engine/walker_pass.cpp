/*
 * Keeps the bookkeeping around the array pass: stable ids name slots, slots name lanes, and
 * laneSlot_ maps a lane back to its slot when lanes are moved. A frame gathers outside changes
 * into the lanes, steps them all together, then handles events by advancing corners and route
 * points and requesting paths. Objects are written last, followed by their clients' callbacks.
 * Removal asked for during a frame waits until its end, so the mappings hold throughout.
 */
#include "platform/engine/walker_pass.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/navigation.h"
#include "platform/engine/terrain.h"
#include "platform/engine/walker_client.h"

namespace engine {

namespace {

using L = WalkerLanes;
constexpr float kRadiansPerDegree = 0.0174532925f;

// Turns +z by the rotation and keeps only its x and z, so pitch and roll do not enter the lane's
// heading.
float yawOf(Quat q) {
  const Vec3 f = q * Vec3(0.0f, 0.0f, 1.0f);
  return WalkerLanes::headingOf(f.x, f.z);
}

// The quaternion takes w first. A yaw of π/2 gives about (0.707, 0, 0.707, 0), which turns +z to
// +x.
Quat rotationOf(float yaw) {
  float s, c;
  WalkerLanes::halfTurn(yaw, s, c);
  return Quat(c, 0.0f, s, 0.0f);
}

}  // namespace

WalkerPass::WalkerPass(Engine& engine) : engine_(engine), width_(WalkerLanes::widest()) {}

WalkerPass::~WalkerPass() = default;

// A freed id is handed out again, so an id kept after its walker left may name another one.
WalkerPass::Id WalkerPass::newSlot() {
  Id id;
  if (!freeSlots_.empty()) {
    id = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[id] = Slot{};
  } else {
    id = static_cast<Id>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[id];
  s.live = true;
  s.lane = static_cast<uint32_t>(lanes_.append());
  if (laneSlot_.size() <= s.lane) laneSlot_.resize(s.lane + 1);
  laneSlot_[s.lane] = id;
  return id;
}

WalkerPass::Id WalkerPass::add(const Walker& w) {
  const Id id = newSlot();
  const size_t i = slots_[id].lane;
  lanes_.x[i] = w.position.x;
  lanes_.y[i] = w.position.y;
  lanes_.z[i] = w.position.z;
  lanes_.yaw[i] = w.yaw;
  lanes_.speed[i] = w.speed;
  lanes_.runSpeed[i] = w.runSpeed;
  lanes_.stop[i] = w.stop;
  lanes_.reach[i] = w.reach;
  lanes_.turn[i] = w.turnDegrees * kRadiansPerDegree;
  lanes_.flags[i] = L::kWalk | L::kMoves | (w.turns ? L::kTurns : 0);
  setRoute(id, w.route, 0);
  setWatched(id, w.watched);
  return id;
}

// Route and watched point stay unset until setRoute and setWatched. The running speed is copied
// from the agent only here, whereas gather refreshes its other settings every frame.
WalkerPass::Id WalkerPass::add(SceneObject& object, NavMeshAgent* agent, WalkerClient* client) {
  const Id id = newSlot();
  Slot& s = slots_[id];
  s.object = &object;
  s.agent = agent;
  s.client = client;
  const Transform& t = object.transform();
  s.world = t.position();
  s.local = t.localPosition;
  s.localRotation = t.localRotation;
  const size_t i = s.lane;
  lanes_.x[i] = s.world.x;
  lanes_.y[i] = s.world.y;
  lanes_.z[i] = s.world.z;
  s.yaw = lanes_.yaw[i] = yawOf(t.rotation());
  lanes_.runSpeed[i] = agent ? agent->speed : 0.0f;
  lanes_.flags[i] = L::kWalk | (agent ? L::kMoves : 0);
  placed_.push_back(id);
  if (agent) {
    // The pass walks its paths from now on.
    agent->rest();
    gather(s);
  }
  return id;
}

// An unknown or already dropped id is ignored. The search in leaving_ keeps a second request in
// the same frame from dropping the slot twice.
void WalkerPass::remove(Id id) {
  if (id >= slots_.size() || !slots_[id].live) return;
  if (stepping_) {
    // Lanes stay where they are until the frame's walkers are all done.
    if (std::find(leaving_.begin(), leaving_.end(), id) == leaving_.end()) leaving_.push_back(id);
    return;
  }
  drop(id);
}

void WalkerPass::drop(Id id) {
  Slot& s = slots_[id];
  if (s.agent) s.agent->wake();
  if (s.object) placed_.erase(std::find(placed_.begin(), placed_.end(), id));
  // The last lane fills the gap to keep lanes dense. With five lanes, dropping lane 1 moves lane 4
  // there, and both mappings must follow or that walker's id would reach the wrong lane.
  const size_t i = s.lane, last = lanes_.count - 1;
  if (i != last) {
    lanes_.moveLane(last, i);
    laneSlot_[i] = laneSlot_[last];
    slots_[laneSlot_[i]].lane = static_cast<uint32_t>(i);
  }
  lanes_.popLane();
  s = Slot{};
  freeSlots_.push_back(id);
}

void WalkerPass::setRoute(Id id, std::vector<Vec3> route, int index) {
  Slot& s = slots_[id];
  s.route = std::move(route);
  // With three points, index 7 becomes 2 and -1 becomes 0. The empty route is handled apart
  // because clamp needs an upper bound no lower than its lower one.
  s.index = s.route.empty() ? 0 : std::clamp(index, 0, static_cast<int>(s.route.size()) - 1);
  takeRoutePoint(s);
}

void WalkerPass::takeRoutePoint(Slot& s) {
  const size_t i = s.lane;
  int32_t& f = lanes_.flags[i];
  // Any path held so far leads to the former point; clearing this flag marks it as out of date
  // until plan sets it again.
  f &= ~L::kGoalSet;
  if (s.route.empty()) {
    f &= ~L::kHasRoute;
    return;
  }
  f |= L::kHasRoute;
  const Vec3 p = s.route[static_cast<size_t>(s.index)];
  lanes_.wx[i] = p.x;
  lanes_.wy[i] = p.y;
  lanes_.wz[i] = p.z;
}

// An object already watched shares its entry. Entries are reused only once their object has died,
// not when walkers stop watching it; a refused request also ends the walker's previous watch.
void WalkerPass::setWatched(Id id, SceneObject* watched) {
  int32_t at = -1;
  if (watched) {
    for (int k = 0; k < WalkerLanes::kWatchers && at < 0; ++k)
      if (watches_[k].object == watched && watches_[k].alive.get()) at = k;
    for (int k = 0; k < WalkerLanes::kWatchers && at < 0; ++k)
      if (!watches_[k].alive.get()) {
        watches_[k] = {watched, WeakRef<SceneObject>(watched)};
        at = k;
      }
    if (at < 0)
      engine_.log().write("walkers: " + watched->name() + " not watched: the pass watches " +
                          std::to_string(WalkerLanes::kWatchers) + " objects at most");
  }
  lanes_.watcher[slots_[id].lane] = at;
}

void WalkerPass::pause(Id id) {
  const size_t i = slots_[id].lane;
  lanes_.flags[i] = (lanes_.flags[i] & ~L::kWalk) | L::kPaused;
  lanes_.pause[i] = pauseSeconds;
}

// What anything else did to the walker's object and agent since the pass last placed it.
void WalkerPass::gather(Slot& s) {
  const size_t i = s.lane;
  const Transform& t = s.object->transform();
  // Compares with what place last stored, so the pass's own moves are not mistaken for someone
  // else's.
  if (!sameBits(t.localPosition, s.local)) {
    s.world = t.position();
    s.local = t.localPosition;
    lanes_.x[i] = s.world.x;
    lanes_.y[i] = s.world.y;
    lanes_.z[i] = s.world.z;
  }
  if (!sameBits(t.localRotation, s.localRotation)) {
    s.localRotation = t.localRotation;
    s.yaw = lanes_.yaw[i] = yawOf(t.rotation());
  }
  if (const NavMeshAgent* a = s.agent) {
    lanes_.speed[i] = a->speed;
    lanes_.stop[i] = a->stoppingDistance;
    lanes_.turn[i] = a->angularSpeed * kRadiansPerDegree;
    lanes_.flags[i] = (lanes_.flags[i] & ~(L::kTurns | L::kHeld)) | (a->updateRotation ? L::kTurns : 0) |
                      (a->isStopped ? L::kHeld : 0);
  }
}

// A path from where the walker stands to its route point.
void WalkerPass::plan(Slot& s) {
  const size_t i = s.lane;
  const Vec3 target = s.route[static_cast<size_t>(s.index)];
  if (s.agent) s.agent->setDestination(target);
  const Vec3 from(lanes_.x[i], lanes_.y[i], lanes_.z[i]);
  // Returning before kGoalSet is set leaves the walker still in need of a path.
  if (!engine_.navigation().requestPath(from, target, s.corners)) return;  // over the budget: next frame
  if (s.corners.empty()) s.corners.push_back(target);
  // Summed from the end backwards: legs of 3 and 4 between three corners give 7, 4, 0. An empty
  // path was replaced by the target itself, so there is at least one corner.
  s.beyond.assign(s.corners.size(), 0.0f);
  for (size_t k = s.corners.size() - 1; k > 0; --k)
    s.beyond[k - 1] = s.beyond[k] + distance(s.corners[k - 1], s.corners[k]);
  s.corner = 0;
  lanes_.gx[i] = s.corners[0].x;
  lanes_.gy[i] = s.corners[0].y;
  lanes_.gz[i] = s.corners[0].z;
  lanes_.rest[i] = s.beyond[0];
  lanes_.flags[i] |= L::kHasGoal | L::kGoalSet;
}

// The object where the lane says, turned as it says, if either changed.
void WalkerPass::place(Slot& s, float dt) {
  const size_t i = s.lane;
  const Vec3 p(lanes_.x[i], lanes_.y[i], lanes_.z[i]);
  // Must precede the update of s.world. As gather resets s.world after an outside move, a jump
  // from 0 to 10 followed by a 0.2 step in 0.1 s reports 2, not 102.
  if (s.agent) s.agent->velocity_ = dt > 0.0f ? (p - s.world) / dt : Vec3(0.0f);
  const float yaw = lanes_.yaw[i];
  const bool moved = !sameBits(p, s.world), turned = !sameBits(yaw, s.yaw);
  if (!moved && !turned) return;
  Transform& t = s.object->transform();
  if (turned)
    t.setPose(p, rotationOf(yaw));
  else
    t.setPosition(p);
  s.world = p;
  s.yaw = yaw;
  // Read back from the transform, since the local values depend on any parent.
  s.local = t.localPosition;
  s.localRotation = t.localRotation;
}

void WalkerPass::step(float dt) {
  if (lanes_.count == 0) return;
  stepping_ = true;
  WalkerLanes::Frame f;
  f.dt = dt;
  f.pauseSeconds = pauseSeconds;
  for (int k = 0; k < WalkerLanes::kWatchers; ++k)
    if (SceneObject* o = watches_[k].alive.get()) {
      const Vec3 p = o->transform().position();
      f.watchX[k] = p.x;
      f.watchY[k] = p.y;
      f.watchZ[k] = p.z;
    }
  if (const Terrain* t = engine_.physics().activeTerrain()) {
    f.ground = true;
    const Vec3 o = t->position();
    f.originX = o.x;
    f.originY = o.y;
    f.originZ = o.z;
    // Without enough samples, heights stays null though ground is true; resolution 513 needs
    // 263169 of them.
    if (t->resolution >= 2 && t->heights.size() >= static_cast<size_t>(t->resolution) * t->resolution &&
        t->size.x > 0.0f && t->size.y > 0.0f) {
      f.heights = t->heights.data();
      f.res = t->resolution;
      f.sizeX = t->size.x;
      f.sizeZ = t->size.y;
    }
  }
  for (const Id id : placed_) {
    Slot& s = slots_[id];
    // Runs before gather so that the client's changes to the object or agent count in this frame.
    if (s.client) s.client->beforeWalk(*this, id);
    gather(s);
  }
  lanes_.step(f, width_);
  // Most walkers, most frames, have nothing after the pass but their object's place.
  for (size_t i = 0; i < lanes_.count; ++i) {
    const int32_t ev = lanes_.events[i];
    if (!ev) continue;
    Slot& s = slots_[laneSlot_[i]];
    if (ev & L::kCorner && s.corner + 1 < s.corners.size()) {
      ++s.corner;
      lanes_.gx[i] = s.corners[s.corner].x;
      lanes_.gy[i] = s.corners[s.corner].y;
      lanes_.gz[i] = s.corners[s.corner].z;
      lanes_.rest[i] = s.beyond[s.corner];
    }
    if (ev & L::kArrived) {
      // The route loops: after index 2 of three comes 0. This precedes plan, so a path requested
      // in the same frame leads to the new point.
      s.index = s.index + 1 >= static_cast<int>(s.route.size()) ? 0 : s.index + 1;
      takeRoutePoint(s);
    }
    if (ev & L::kNewGoal) plan(s);
  }
  for (const Id id : placed_) {
    Slot& s = slots_[id];
    place(s, dt);
    if (s.client) s.client->afterWalk(*this, id, lanes_.events[s.lane]);
  }
  stepping_ = false;
  for (Id id : leaving_) drop(id);
  leaving_.clear();
}

}  // namespace engine
