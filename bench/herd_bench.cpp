// The herd workload's frame, timed by the benchmark library (the `wildpath bench herd` line
// times the same frames itself), and beside it the tight loop: the same vectorised pass over the
// same arrays with no engine around it (no objects, no component, no frame). per_animal_frame is
// the figure to compare; bench/herd/side_by_side.sh puts them side by side. Run a Release build:
//   wildpath_bench --benchmark_filter=BM_Herd
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/herd.h"
#include "app/herd_step.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void perAnimalFrame(benchmark::State& state, int n) {
  // Seconds per animal-frame (printed with its prefix, e.g. 30ns).
  state.counters["per_animal_frame"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HerdFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  wildpath::Herd herd(n);
  for (int i = 0; i < 30; ++i) herd.step();
  for (auto _ : state) herd.step();
  perAnimalFrame(state, n);
}
BENCHMARK(BM_HerdFrame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

void BM_HerdTightLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  wildpath::HerdArrays herd;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const float half = (side - 1) / 2.0f;
  for (int i = 0; i < n; ++i) herd.add((i % side - half) * 3.0f, (i / side - half) * 3.0f);
  double t = 0.0;
  auto frame = [&] {
    t += kDt;
    wildpath::stepHerd(herd, static_cast<float>(40.0 * std::cos(0.2 * t)), static_cast<float>(40.0 * std::sin(0.2 * t)),
                       kDt);
  };
  for (int i = 0; i < 30; ++i) frame();
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(herd.x.data());
  }
  perAnimalFrame(state, n);
}
BENCHMARK(BM_HerdTightLoop)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
