// Navigation: a walkability grid built from the terrain and the static obstacle colliders when a
// scene loads, and agents that path over it with A*.
//
// The grid covers the active terrain. A cell is unwalkable where the ground is steeper than
// maxSlope or where an agent's capsule (agentRadius, agentHeight) standing on it would touch a
// static obstacle: a box, sphere or capsule collider that is no trigger, on an object with no
// NavMeshAgent or CharacterController on it or above it (those move). Without a terrain there is
// no grid and paths are straight lines.
//
// Paths are cheap to ask for again: a straight walkable line needs no search, found paths are
// kept per (start cell, goal cell), a search gives up after maxSearchNodes and goes as near as it
// got, and agents share a budget of searched nodes per frame (an agent over it waits a frame).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_store.h"
#include "platform/engine/math.h"
#include "platform/engine/physics.h"

namespace engine {

class Engine;
class Terrain;

/// Moves its object over the terrain toward a destination, around obstacles.
class NavMeshAgent : public Component {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  Component* cloneInto(ComponentStore& store) const override { return store.make<NavMeshAgent>(*this); }

  float speed = 3.5f;             ///< units per second
  float angularSpeed = 360.0f;    ///< degrees per second when turning to the path
  float stoppingDistance = 0.5f;  ///< it stops once the path left is this short
  bool updateRotation = true;     ///< turn the object to face where it goes
  bool isStopped = false;         ///< hold still, keeping the path

  /// Path to a world point; planned at the agent's next frame tick. The same destination again
  /// changes nothing.
  void setDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  /// A destination waits to be planned.
  bool pathPending() const { return hasPath_ && dirty_; }
  /// Distance left along the current path (straight to the destination while it is pending).
  float remainingDistance() const;
  /// Velocity of the last frame.
  Vec3 velocity() const { return velocity_; }
  /// Corners still ahead on the path, the destination last.
  std::vector<Vec3> corners() const;
  /// Drop the path and stand still.
  void resetPath();
  /// Jump to a point (snapped to the terrain), keeping the destination.
  void warp(Vec3 position);

  void update() override;

 private:
  // The walkers' pass moves an agent it holds, and reports its velocity through it.
  friend class WalkerPass;
  void plan(Vec3 from);
  float remainingFrom(Vec3 position) const;
  // remainingFrom(position) <= limit, measuring no more of the path than it must.
  bool within(Vec3 position, float limit) const;
  Vec3 destination_{0.0f};
  Vec3 plannedFor_{0.0f};
  std::vector<Vec3> corners_;
  size_t corner_ = 0;
  bool hasPath_ = false;
  bool planned_ = false;
  bool dirty_ = false;
  Vec3 velocity_{0.0f};
};

class Navigation {
 public:
  explicit Navigation(Engine& engine);
  ~Navigation();

  /// Edge of a grid cell in world units; 0 picks one from the terrain's size (at most 512 a side).
  float cellSize = 0.0f;
  /// The agents' capsule that obstacles must leave room for.
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  /// Steepest walkable ground, degrees.
  float maxSlope = 45.0f;
  /// Nodes one search may expand before it settles for the nearest point it reached.
  int maxSearchNodes = 40000;
  /// Nodes all agents together may expand in one frame.
  int frameSearchBudget = 120000;

  /// Rebuild the grid for the scenes now loaded (called after every scene load).
  void rebuild();
  /// Rebuild if another terrain has become the active one since the last build. The engine calls
  /// it after the start steps, so a level switched on at start has its grid before its first
  /// frame tick; a terrain switched later is caught at the next path request.
  void keepCurrent() const {
    // Inline: every frame asks, and the answer is nearly always "nothing to do".
    if (physics_.activeTerrain() != builtFor_) const_cast<Navigation*>(this)->rebuild();
  }
  /// A grid exists (an active terrain was there at the last rebuild).
  bool hasGrid() const;
  /// Corners of a walkable path from one point to another, the end last (a straight line if
  /// there is no grid). An unwalkable end is moved to the nearest walkable cell; with no way
  /// through, the path ends as near the goal as the search got.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;
  /// As findPath, for agents: false (and no path) when this frame's search budget is spent.
  bool requestPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
  /// Whether a world point lies on a walkable cell (everywhere, without a grid).
  bool walkable(Vec3 p) const;
  /// Searches run since the engine started (cache hits and straight lines are not searches).
  uint64_t searchCount() const { return searches_; }

 private:
  bool plan(Vec3 from, Vec3 to, std::vector<Vec3>& corners, int* budget) const;
  Engine& engine_;
  const Physics& physics_;
  struct Grid;
  mutable std::unique_ptr<Grid> grid_;
  mutable const Terrain* builtFor_ = nullptr;
  mutable uint64_t searches_ = 0;
  uint64_t budgetFrame_ = ~0ull;
  int budgetUsed_ = 0;
};

}  // namespace engine
