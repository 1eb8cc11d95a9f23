// The herd workload: many animals walking a square of waypoints, idling at each corner and
// breaking into a run near a circling player. The animals are walkers of the engine's walkers'
// pass (platform/engine/walker_pass.h), the one the levels' ground animals walk on, with no scene
// object each: one pass over arrays steps them all once a frame. It times the per-animal frame
// cost; the end state's checksums prove the same simulation ran.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace wildpath {

class HerdManager;

/// The checksums of a herd's state.
struct HerdState {
  int animals = 0;
  int running = 0;
  int idle = 0;
  int64_t indexSum = 0;
  double posSum = 0.0;
};

/// A herd of n animals on an engine of its own, stepped a fixed frame (1/60 s) at a time. The pass
/// runs vectors of at most `width` floats (0: the widest this machine has).
class Herd {
 public:
  explicit Herd(int n, int width = 0);
  ~Herd();
  Herd(const Herd&) = delete;
  Herd& operator=(const Herd&) = delete;

  /// Run one frame.
  void step();
  HerdState state() const;
  engine::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

/// The ground: 0.1 sin(0.05 x) cos(0.05 z), from the pass's polynomials (within 3e-7 of the
/// formula over the library's sine and cosine, on the whole herd's ground), sampled into a height
/// field every metre.
float herdGround(float x, float z);

/// The result line for a state and a timing.
std::string formatHerd(const HerdState& s, double nsPerAnimalFrame);

/// Run the workload for n animals (30 warm-up frames, 600 timed ones) and return its one result
/// line: `herd N=<n> ns_per_animal_frame=<x> running=<r> idle=<i> index_sum=<s> pos_sum=<p>`.
std::string runHerd(int n, int width = 0);

}  // namespace wildpath
