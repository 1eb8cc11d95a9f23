// `wildpath bench level`: one level of the gameplay scene started as a player starts it and run
// headless, timing its load and every frame after it.
#pragma once

#include <string>

namespace wildpath {

struct LevelBenchOptions {
  int level = 10;
  int frames = 600;
};

/// Load the level, press its objective's Start after ten frames, run `frames` frames in all and
/// return the result line: `level=N frames=F load_ms=… median_us=… p99_us=… max_us=…`.
std::string runLevelBench(const LevelBenchOptions& options);

}  // namespace wildpath
