// Carries its object (the vehicle "Pickup") along a path of waypoints. It stays still until told
// to start; disabled it stands still, enabled again it goes on. Children ride along.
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

  void StartMoving();
  void update() override;
  static void describe(engine::ClassBuilder<PathMover>& c);
};

}  // namespace kit
