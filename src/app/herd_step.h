// The herd's frame over its arrays: one pass that reads and writes each animal's hot state in
// order, branch-free so that the compiler vectorises it (with AVX-512 or AVX2, chosen at run time, where the
// processor has it). Both builds of the pass give the same results: no fused multiply-adds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wildpath {

/// Every animal's hot state, one array per field (index i is one animal).
struct HerdArrays {
  std::vector<float> x, y, z;       ///< position
  std::vector<float> homeX, homeZ;  ///< start point: the waypoints are the corners of a 20 × 20 square around it
  std::vector<float> idleTimer;     ///< seconds of idling left
  std::vector<int32_t> index;       ///< the waypoint it heads for, 0 to 3
  std::vector<int32_t> running;     ///< 1 once the player came near (never reset)
  std::vector<int32_t> clip;        ///< 0 walk, 1 run, 2 idle1

  size_t size() const { return x.size(); }
  /// Add an animal standing at its start point.
  void add(float startX, float startZ);
};

/// The ground: 0.1 sin(0.05 x) cos(0.05 z), from polynomials (within 3e-7 of the formula over the
/// library's sine and cosine, on the whole herd's ground).
float herdGround(float x, float z);

/// One frame of dt seconds for every animal, the player at (playerX, 0, playerZ).
void stepHerd(HerdArrays& herd, float playerX, float playerZ, float dt);

}  // namespace wildpath
