// A migrating crowd of thousands with no scene object each: its animals are lanes of one pass over
// arrays (crowd_lanes.h), steered by a flow field toward its crossing (flow_field.h), parting round
// a vehicle and fleeing from shots. An animal that reaches the crossing walks on from its source
// again, so the stream keeps flowing. A shot is hit-tested against the arrays through a grid of the
// animals' cells, built when a query needs it, never against a collider an animal.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/crowd_lanes.h"
#include "platform/engine/flow_field.h"
#include "platform/engine/math.h"

namespace engine {

class Terrain;

class Crowd {
 public:
  Crowd();

  /// An animal: where it starts, its speeds, and the source it walks on from after the crossing.
  struct Animal {
    Vec3 position{0.0f};
    float yaw = 0.0f;
    float speed = 1.5f;
    float runSpeed = 6.0f;
    Vec2 source{0.0f};
    int kind = 0;  ///< the owner's tag (a species); the crowd only keeps it
  };
  size_t add(const Animal& animal);
  size_t size() const { return lanes_.count; }
  const CrowdLanes& lanes() const { return lanes_; }
  int kind(size_t lane) const { return kind_[lane]; }

  /// The field it steers by (kept by value; build it first).
  void setField(FlowField field);
  const FlowField& field() const { return field_; }
  /// The ground the animals stand on (null: each keeps its height). The terrain must outlive the
  /// crowd or be replaced.
  void setGround(const Terrain* terrain);
  /// The vehicle the crowd parts round this frame.
  void setVehicle(Vec2 at) { vehicle_ = at; }
  float repelRadius = 12.0f;  ///< metres
  float repelSpeed = 8.0f;    ///< push at the vehicle's centre, metres per second
  float ease = 4.0f;          ///< how quickly velocity follows the wanted one, per second

  /// Vector width of the pass: the widest this machine has unless set (16, 8, 4 or 1).
  int width() const { return width_; }
  void setWidth(int width) { width_ = width; }

  /// One frame: the pass, then the arrivals walk on from their sources.
  void step(float dt);
  /// Animals that have crossed, all told.
  int64_t crossed() const { return crossed_; }

  /// A shot landing at `at`: every animal within `radius` flees straight away from it at its run
  /// for `seconds`. Returns how many took flight.
  int scatter(Vec2 at, float radius, float seconds);

  struct Hit {
    size_t lane = 0;
    float distance = 0.0f;
    Vec3 point{0.0f};
  };
  /// The nearest animal a ray meets within maxDistance, each a sphere of bodyRadius whose centre is
  /// bodyHeight over its feet.
  std::optional<Hit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const;
  float bodyRadius = 0.7f;
  float bodyHeight = 1.0f;

  /// The lanes whose animals stand within radius of a point on the ground (through the grid).
  void near(Vec2 at, float radius, std::vector<size_t>& out) const;

 private:
  void index() const;

  CrowdLanes lanes_;
  std::vector<Vec2> source_;
  std::vector<int> kind_;
  FlowField field_;
  CrowdLanes::Frame ground_;
  Vec2 vehicle_{1e9f};
  int width_;
  int64_t crossed_ = 0;
  // The animals' grid, over the flow field's cells: counting-sorted lane lists, rebuilt by the
  // first query after a step.
  mutable std::vector<uint32_t> cellStart_;
  mutable std::vector<uint32_t> byCell_;
  mutable std::vector<uint32_t> visited_;
  mutable uint32_t visit_ = 0;
  mutable bool indexed_ = false;
};

}  // namespace engine
