// Carries its object (the vehicle "Pickup") along a path of waypoints. It stays still until told
// to start; disabled it stands still, enabled again it goes on. Children ride along.
//
// StartMoving puts the vehicle on the start waypoint, facing the next one, and sets off. Over a
// terrain it drives on the ground (waypoint heights are ignored) and tilts with the slope; with
// no terrain it follows the waypoints in 3D. It turns smoothly toward the waypoint ahead.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace kit {

class PathMover : public engine::Component {
  WP_COMPONENT(PathMover)
 public:
  std::vector<engine::SceneObject*> waypoints;
  /// Units per second along the path, times speedUnit.
  float speed = 1.0f;
  float speedUnit = 4.0f;
  /// Waypoint the path starts from.
  int startWaypoint = 0;
  /// Go round again after the last waypoint.
  bool loop = true;
  bool moving = false;
  /// Index of the waypoint it drives toward.
  int targetWaypoint = 0;
  /// Keep the vehicle on the terrain.
  bool followTerrain = true;
  /// Height of the vehicle's origin above the ground.
  float groundOffset = 0.0f;
  /// Fraction of the turn toward the way ahead made per second; 0 turns at once.
  float turnRate = 4.0f;

  /// Set off from the start waypoint (nothing when already moving or with no waypoints).
  void StartMoving();
  void update() override;
  static void describe(engine::ClassBuilder<PathMover>& c);

 private:
  int count() const { return static_cast<int>(waypoints.size()); }
  /// The first usable waypoint index from i on (wrapping), or -1 when there is none.
  int usable(int i) const;
  engine::Vec3 pointOf(int i) const;
  /// The terrain it drives on: the active one when it follows the terrain, else nullptr.
  engine::Terrain* ground() const;
  engine::Vec3 onGround(engine::Vec3 p, const engine::Terrain* ground) const;
  engine::Quat facing(engine::Vec3 at, engine::Vec3 toward, const engine::Terrain* ground) const;
};

}  // namespace kit
