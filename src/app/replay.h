// `wildpath replay FILE [--window] [--speed X]`: a recorded hunt played again, headless or in the
// window, printing each level's end-state line as autoplay does.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace wildpath {

struct ReplayOptions {
  std::string file;
  /// Show it in a window instead of headless.
  bool window = false;
  /// Speed of the window's playback: 2 plays twice as fast.
  double speed = 1.0;
};

void addReplayOptions(CLI::App& cmd, ReplayOptions& out);
/// 0 when the replay played to its end as recorded; 2 for a file that cannot be read; 3 when the
/// replay parted from the recording (the first frame that differs is named).
int runReplay(const ReplayOptions& options);

}  // namespace wildpath
