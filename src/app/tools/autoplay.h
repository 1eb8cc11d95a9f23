// `wildpath autoplay`: levels played headless through the real flow (main menu, level button, the
// objective's Start) by a bot that looks and fires through the touch areas. One JSON line a level.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace wildpath {

struct AutoplayOptions {
  int level = 1;
  bool all = false;
  uint64_t seed = 1;
  std::string dataDir;
  int fps = 60;
  /// Stop a level that has not ended after this many seconds of game time (a safety net).
  double maxSeconds = 1200.0;
  /// Write the hunt to this replay file (`wildpath replay`); empty for none.
  std::string record;
};

void addAutoplayOptions(CLI::App& cmd, AutoplayOptions& out);
int runAutoplay(const AutoplayOptions& options);

}  // namespace wildpath
