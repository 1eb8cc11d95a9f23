/*
 * Moves an object along its waypoints by spending a distance budget each frame, then sets its
 * height and heading once for the place it ends up. StartMoving has to come first, since update
 * does nothing until it has set moving. Null entries in the path are skipped: indices pass through
 * usable before pointOf dereferences them.
 */
#include "platform/kit/path_mover.h"

#include <algorithm>

namespace kit {

namespace {
// Half the distance between the points sampled to tilt the vehicle with the slope.
constexpr float kHalfWheelbase = 1.5f;
}  // namespace

void PathMover::describe(engine::ClassBuilder<PathMover>& c) {
  c.field("waypoints", &PathMover::waypoints, "the path, in driving order");
  c.field("speed", &PathMover::speed, "speed setting (times speedUnit gives units per second)");
  c.field("speedUnit", &PathMover::speedUnit, "units per second of one speed step");
  c.field("startWaypoint", &PathMover::startWaypoint, "waypoint the path starts from");
  c.field("loop", &PathMover::loop, "go round again after the last waypoint");
  c.field("moving", &PathMover::moving, "set off and still on the path");
  c.field("targetWaypoint", &PathMover::targetWaypoint, "waypoint it drives toward");
  c.field("followTerrain", &PathMover::followTerrain, "drive on the active terrain");
  c.field("groundOffset", &PathMover::groundOffset, "height of the origin above the ground");
  c.field("turnRate", &PathMover::turnRate, "fraction of a turn made per second, 0 at once");
  c.op("StartMoving", &PathMover::StartMoving, "set off from the start waypoint");
}

// With 4 waypoints, i = 4 wraps to 0, and if entry 0 is null the next step gives 1. Adding n
// before the second remainder keeps a negative i in range, so -1 becomes 3. An empty list never
// enters the loop, which avoids a remainder by zero.
int PathMover::usable(int i) const {
  const int n = count();
  for (int k = 0; k < n; ++k) {
    const int j = ((i + k) % n + n) % n;
    if (waypoints[static_cast<size_t>(j)]) return j;
  }
  return -1;
}

engine::Vec3 PathMover::pointOf(int i) const { return waypoints[static_cast<size_t>(i)]->transform().position(); }

engine::Terrain* PathMover::ground() const { return followTerrain ? engine::activeTerrain(engine()) : nullptr; }

engine::Vec3 PathMover::onGround(engine::Vec3 p, const engine::Terrain* ground) const {
  if (!ground) return p;
  p.y = ground->worldHeight(p) + groundOffset;
  return p;
}

engine::Quat PathMover::facing(engine::Vec3 at, engine::Vec3 toward, const engine::Terrain* ground) const {
  engine::Vec3 dir = toward - at;
  // The heading is taken level here; the tilt comes from the two ground samples below.
  if (ground) dir.y = 0.0f;
  dir = engine::normalizedOrZero(dir);
  // Standing on the waypoint itself: keep the heading it arrived with.
  if (dir == engine::Vec3(0.0f)) return transform().rotation();
  if (!ground) return engine::lookRotation(dir);
  const float ahead = onGround(at + dir * kHalfWheelbase, ground).y;
  const float behind = onGround(at - dir * kHalfWheelbase, ground).y;
  // The samples lie 3 units apart, so ground 0.5 higher ahead than behind pitches the nose up by
  // about 9.5 degrees.
  return engine::lookRotation(dir * (2.0f * kHalfWheelbase) + engine::Vec3(0, ahead - behind, 0));
}

void PathMover::StartMoving() {
  if (moving) return;
  // For an empty list the inner max keeps the upper bound at 0, so clamp gets ordered bounds, and
  // usable then returns -1.
  const int start = usable(std::clamp(startWaypoint, 0, std::max(0, count() - 1)));
  if (start < 0) return;
  const engine::Terrain* terrain = ground();
  const engine::Vec3 here = onGround(pointOf(start), terrain);
  transform().setPosition(here);
  targetWaypoint = usable(start + 1);
  // With a single usable waypoint the target is the start itself, and the object keeps its
  // rotation.
  if (targetWaypoint != start) transform().setRotation(facing(here, pointOf(targetWaypoint), terrain));
  moving = true;
}

void PathMover::update() {
  if (!moving) return;
  const float dt = engine().time().deltaTime;
  float budget = speed * speedUnit * dt;
  if (budget <= 0.0f) return;
  // The list and its entries can change between frames, so the target is checked again before it
  // is dereferenced.
  if (targetWaypoint < 0 || targetWaypoint >= count() || !waypoints[static_cast<size_t>(targetWaypoint)]) {
    targetWaypoint = usable(std::max(0, targetWaypoint));
    if (targetWaypoint < 0) return;
  }
  const engine::Terrain* terrain = ground();

  engine::Vec3 here = transform().position();
  // A fast vehicle may pass several waypoints in one frame; one lap is the most a frame can use.
  for (int guard = 0; guard <= count() && budget > 0.0f; ++guard) {
    engine::Vec3 goal = pointOf(targetWaypoint);
    // Over terrain the distance counts only horizontally; the height is set after the loop.
    if (terrain) goal.y = here.y;
    const float gap = engine::distance(here, goal);
    if (gap > budget) {
      // A gap of 10 with a budget of 2 moves a fifth of the way.
      here += (goal - here) * (budget / gap);
      budget = 0.0f;
      break;
    }
    here = goal;
    // When the usable waypoints all coincide no budget is spent, and the guard is what ends the
    // loop.
    budget -= gap;
    // usable wraps, so a next index that isn't larger means nothing usable is left ahead. With 4
    // waypoints and entry 3 null, usable(3) from waypoint 2 gives 0, which makes 2 the last.
    const bool last = targetWaypoint == count() - 1 || usable(targetWaypoint + 1) <= targetWaypoint;
    if (last && !loop) {
      // The target stays on the final waypoint, so facing finds no direction below and the arrival
      // heading is kept.
      moving = false;
      break;
    }
    targetWaypoint = usable(targetWaypoint + 1);
  }
  here = onGround(here, terrain);
  transform().setPosition(here);

  const engine::Quat want = facing(here, pointOf(targetWaypoint), terrain);
  // A turnRate of 4 at a frame of 0.02 seconds closes 0.08 of the remaining turn.
  const float t = turnRate > 0.0f ? std::clamp(turnRate * dt, 0.0f, 1.0f) : 1.0f;
  transform().setRotation(engine::slerpClamped(transform().rotation(), want, t));
}

}  // namespace kit
