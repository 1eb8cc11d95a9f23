// Navigation: a walkability grid built from the terrain and the static obstacle colliders when a
// scene loads, and agents that path over it with A*.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Engine;

/// Moves its object over the terrain toward a destination, around obstacles.
class NavMeshAgent : public Component {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  std::unique_ptr<Component> clone() const override { return std::make_unique<NavMeshAgent>(*this); }

  float speed = 3.5f;             ///< units per second
  float angularSpeed = 360.0f;    ///< degrees per second when turning to the path
  float stoppingDistance = 0.5f;  ///< it stops this close to the destination
  bool updateRotation = true;

  /// Path to a world point; the agent starts moving next frame.
  void setDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  /// Distance left along the current path.
  float remainingDistance() const;
  /// Velocity of the last frame.
  Vec3 velocity() const { return velocity_; }

  void update() override;

 private:
  Vec3 destination_{0.0f};
  Vec3 pathTarget_{0.0f};
  std::vector<Vec3> corners_;
  size_t corner_ = 0;
  bool hasPath_ = false;
  bool dirty_ = false;
  Vec3 velocity_{0.0f};
};

class Navigation {
 public:
  explicit Navigation(Engine& engine);
  ~Navigation();
  /// Rebuild the grid for the scenes now loaded (called after every scene load).
  void rebuild();
  /// Corners of a walkable path from one point to another (straight line if no grid or no path).
  std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;
  /// Whether a world point lies on a walkable cell.
  bool walkable(Vec3 p) const;

 private:
  Engine& engine_;
  struct Grid;
  std::unique_ptr<Grid> grid_;
};

}  // namespace engine
