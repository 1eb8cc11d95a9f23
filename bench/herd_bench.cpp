// The herd workload's frame, timed by the benchmark library (the `wildpath bench herd` line
// times the same frames itself). per_animal_frame is the figure to compare. Run a Release build:
//   wildpath_bench --benchmark_filter=BM_Herd
#include <benchmark/benchmark.h>

#include "app/herd.h"

namespace {

void BM_HerdFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  wildpath::Herd herd(n);
  for (int i = 0; i < 30; ++i) herd.step();
  for (auto _ : state) herd.step();
  // Seconds per animal-frame (printed with its prefix, e.g. 30ns).
  state.counters["per_animal_frame"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HerdFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
