// What recording a hunt costs: a headless frame of level 1 with the bot's touches, without and with
// the replay recorder (Arg 0 and 1). The recorder's share must stay within 2% of the frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/driver.h"
#include "app/hunter_bot.h"
#include "app/replay_recorder.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
  wildpath::Driver driver;
  for (const char* line : {"load Splash", "run 8", "press Canvas/MainMenu/Play", "step 5",
                           "press Canvas/LevelSelection/Levels/Level1", "run 6", "press Canvas/HUD/Objective/Start"})
    if (!driver.execute(line).ok) state.SkipWithError(line);
  std::unique_ptr<wildpath::ReplayRecorder> recorder;
  if (state.range(0)) recorder = std::make_unique<wildpath::ReplayRecorder>(driver.engine(), 1, driver.fps(), false);
  wildpath::HunterBot bot(driver.engine());
  for (auto _ : state) {
    for (const engine::Touch& t : bot.touches()) driver.queueTouch(t);
    driver.stepFrames(1);
  }
  if (recorder) state.counters["bytes_per_frame"] = static_cast<double>(recorder->bytes().size()) / state.iterations();
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Iterations(3000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
