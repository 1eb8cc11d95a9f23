// `wildpath soak`: a long headless run that plays the whole game as a restless player would:
// random touches, back and home keys, presses of whatever control is usable, scene reloads, ads
// closed, finished or skipped at random moments. It checks what must always hold (progress never
// goes back, cash falls only by a purchase, never two full-screen ads at once, no scene without a
// way on) and measures resident memory after a warm-up and at the end. One JSON line of figures.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace wildpath {

struct SoakOptions {
  /// Frames to run.
  uint64_t frames = 100000;
  /// Seed of the engine's random numbers and of the player's choices.
  uint64_t seed = 1;
  /// Folder of the player's store (default: a fresh install in memory).
  std::string dataDir;
  int fps = 60;
  /// Frame of the warm-up memory reading (0: a tenth of the run, at least 1000 frames).
  uint64_t warmup = 0;
  /// Fail when resident memory at the end exceeds the warm-up reading by more than this many KiB
  /// (negative: report only).
  long long maxGrowthKb = -1;
  /// Write every press, load, key and ad action from this frame on to stderr (0: none), and the
  /// log lines the game writes, to follow a failure back to its cause.
  uint64_t traceFrom = 0;
};

void addSoakOptions(CLI::App& cmd, SoakOptions& out);
/// 0 when every check held; 1 when one failed (each failure is written to stderr); 2 on an error.
int runSoak(const SoakOptions& options);

}  // namespace wildpath
