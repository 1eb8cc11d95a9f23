// What recording a hunt costs: a headless frame of level 1 with the bot's touches, without the
// replay recorder (Arg 0), with it keeping the whole session (Arg 1, `--record`), and keeping the
// current hunt alone (Arg 2, what the window does for WATCH AGAIN). The recorder's share must stay
// within 2% of the frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/driver.h"
#include "app/replay_recorder.h"
#include "app/tools/hunter_bot.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
  wildpath::Driver driver;
  engine::Engine& e = driver.engine();
  // Into level 1 as a player gets there, closing each full-screen ad as it shows.
  auto runUntil = [&](const char* scene) {
    for (int i = 0; i < 3600 && e.activeSceneName() != scene; ++i) {
      driver.stepFrames(1);
      if (e.service<kit::AdNetwork>().showingInterstitial()) e.service<kit::AdNetwork>().close();
      if (e.service<kit::VideoAds>().showingVideo()) e.service<kit::VideoAds>().skip();
    }
    driver.stepFrames(10);
  };
  driver.execute("load Splash");
  runUntil("MainMenuLive");
  driver.execute("press Canvas/MainMenu/Play");
  driver.stepFrames(1);
  driver.execute("press Canvas/LevelSelection/Levels/Level1");
  runUntil("GamePlayAnimals");
  if (!driver.execute("press Canvas/HUD/Objective/Start").ok) state.SkipWithError("level 1 did not open");
  std::unique_ptr<wildpath::ReplayRecorder> recorder;
  if (state.range(0)) {
    recorder = std::make_unique<wildpath::ReplayRecorder>(driver.engine(), 1, driver.fps(), false, state.range(0) == 1);
    if (state.range(0) == 2) recorder->startHunt();
  }
  wildpath::HunterBot bot(driver.engine());
  for (auto _ : state) {
    for (const engine::Touch& t : bot.touches()) driver.queueTouch(t);
    driver.stepFrames(1);
  }
  if (recorder) {
    const size_t bytes = state.range(0) == 1 ? recorder->bytes().size() : recorder->huntBytes().size();
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / state.iterations();
  }
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(3000)->Repetitions(15)->Unit(benchmark::kMicrosecond);

}  // namespace
