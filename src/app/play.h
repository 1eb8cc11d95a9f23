// `wildpath play`: the game in a desktop window with sound, driven by the player or by a script.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace wildpath {

struct PlayOptions {
  /// Driver commands to run against the window, one a line (the `wildpath drive` protocol);
  /// empty for a player at the controls. The window closes when the script ends.
  std::string script;
  /// Where `screenshot NAME` and F12 write their PNGs (default: the working directory).
  std::string screenshotDir;
  /// Folder of the preferences file; empty for the player's usual data folder.
  std::string dataDir;
  /// Seed of the engine's random numbers.
  uint64_t seed = 1;
  /// Window size in pixels at start.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// The window stands in for a touch screen of this many pixels per CSS pixel (0: the desktop's).
  double cssScale = 0.0;
  /// Frame time the script steps with (1/fps s); the player's game follows the display.
  int fps = 60;
  /// Start in the renderer's own test scene instead of the game's first scene.
  bool testScene = false;
  /// Keep the preferences in memory (nothing is read or written on disk).
  bool memoryPrefs = false;
  /// Write the hunt to this replay file when the window closes (`wildpath replay`); empty for none.
  std::string record;
  /// Copy the game's log lines to standard error (the driver's `log` has them either way).
  bool verbose = false;
};

/// Adds the play subcommand's options to `cmd`, filling `out` when parsed.
void addPlayOptions(CLI::App& cmd, PlayOptions& out);

/// Runs the game in a window until the player quits or the script ends. Returns the exit code:
/// 0, 1 when a script command failed, 2 when no window could be opened.
int runPlay(const PlayOptions& options);

}  // namespace wildpath
