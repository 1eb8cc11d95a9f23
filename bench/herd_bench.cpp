// The herd workload's frame, timed by the benchmark library (the `wildpath bench herd` line
// times the same frames itself), and beside it the tight loop: the same vectorised pass over the
// same arrays with no engine around it (no objects, no component, no frame). per_animal_frame is
// the figure to compare; bench/herd/side_by_side.sh puts them side by side. Run a Release build:
//   wildpath_bench --benchmark_filter=BM_Herd
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/tools/herd.h"
#include "platform/engine/walker_lanes.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 600;

// The herd's lanes stepped with no engine around them: the walkers' pass alone, on the herd's
// ground, the player moved as the herd's manager does. Nothing comes after the pass (no route
// point taken at an arrival, no path), so it times the vectorised pass and no more.
struct TightHerd {
  engine::WalkerLanes lanes;
  std::vector<float> heights;
  engine::WalkerLanes::Frame frame;
  int width = engine::WalkerLanes::widest();
  double t = 0.0;

  explicit TightHerd(int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const float half = (side - 1) / 2.0f;
    const float reach = std::ceil(std::max(half * 3.0f + 10.0f, 40.0f) + 2.0f);
    const int res = static_cast<int>(2.0f * reach) + 1;
    heights.resize(static_cast<size_t>(res) * res);
    for (int z = 0; z < res; ++z)
      for (int x = 0; x < res; ++x)
        heights[static_cast<size_t>(z) * res + x] = wildpath::herdGround(x - reach, z - reach);
    frame.heights = heights.data();
    frame.res = res;
    frame.sizeX = frame.sizeZ = 2.0f * reach;
    frame.originX = frame.originZ = -reach;
    frame.ground = true;
    frame.dt = kDt;
    for (int i = 0; i < n; ++i) {
      const int row = i / side, column = i % side;
      const size_t k = lanes.append();
      lanes.x[k] = (column - half) * 3.0f;
      lanes.z[k] = (row - half) * 3.0f;
      lanes.gx[k] = lanes.wx[k] = lanes.x[k] - 10.0f;
      lanes.gz[k] = lanes.wz[k] = lanes.z[k] - 10.0f;
      lanes.speed[k] = 1.0f;
      lanes.runSpeed[k] = 2.5f;
      lanes.stop[k] = 0.5f;
      lanes.reach[k] = 15.0f;
      lanes.turn[k] = 6.2831853f;
      lanes.watcher[k] = 0;
      using L = engine::WalkerLanes;
      lanes.flags[k] = L::kWalk | L::kMoves | L::kTurns | L::kHasRoute | L::kHasGoal | L::kGoalSet;
    }
  }
  void step() {
    t += kDt;
    frame.watchX[0] = static_cast<float>(40.0 * std::cos(0.2 * t));
    frame.watchZ[0] = static_cast<float>(40.0 * std::sin(0.2 * t));
    lanes.step(frame, width);
    benchmark::DoNotOptimize(lanes.x.data());
  }
};

// Each iteration is one run of the workload: a fresh herd of n set up and warmed up untimed, then
// its timed frames. The player's clock, and so the cost of its sine and cosine, stays the
// workload's instead of running on for millions of frames. The counter is the cost of one frame
// shared among the animals (or, with none, of one frame).
template <class H>
void runWorkload(benchmark::State& state, int n) {
  std::optional<H> herd;
  for (auto _ : state) {
    state.PauseTiming();
    herd.emplace(n);
    for (int i = 0; i < kWarmUpFrames; ++i) herd->step();
    state.ResumeTiming();
    for (int i = 0; i < kTimedFrames; ++i) herd->step();
  }
  state.counters[n > 0 ? "per_animal_frame" : "per_frame"] =
      benchmark::Counter(static_cast<double>(kTimedFrames) * std::max(n, 1),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HerdFrame(benchmark::State& state) { runWorkload<wildpath::Herd>(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_HerdFrame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The frame's fixed work, which a small herd shares among few animals: the engine's step and the
// player's motion, with no animal to step.
void BM_HerdFrameEmpty(benchmark::State& state) { runWorkload<wildpath::Herd>(state, 0); }
BENCHMARK(BM_HerdFrameEmpty)->Unit(benchmark::kMicrosecond);

void BM_HerdTightLoop(benchmark::State& state) { runWorkload<TightHerd>(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_HerdTightLoop)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
