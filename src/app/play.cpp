/*
 * Turns the command line's choices into a running game window and an exit code. addPlayOptions
 * binds the flags to a PlayOptions; runPlay opens the window, fills a ClientOptions from them,
 * hands both to a Client and starts it. The client is then either ticked at the display's pace
 * until it finishes, or driven by a script whose lines go to its Driver one by one. A build
 * without the desktop client has just the options and a runPlay that explains itself and returns
 * 2.
 */
#include "app/play.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "app/driver.h"

#if WILDPATH_HAVE_DESKTOP
#include <filesystem>
#include <memory>

#include "app/client.h"
#include "app/player_store.h"
#include "backends/font/font.h"
#include "backends/sdl/link_opener.h"
#include "backends/sdl/sdl_window.h"
#include "content/data_file.h"
#include "content/range_scenes.h"
#include "platform/engine/engine.h"
#include "state/store_notice.h"
#endif

namespace wildpath {

// The parser keeps references to the fields of `out`, so `out` must live until the command line is
// parsed. The defaults shown in the help are the values the fields hold at this call.
void addPlayOptions(CLI::App& cmd, PlayOptions& out) {
  cmd.add_option("--script", out.script, "driver commands to run against the window, one a line");
  cmd.add_option("--screenshot-dir", out.screenshotDir, "where `screenshot NAME` and F12 write PNGs");
  cmd.add_option("--data-dir", out.dataDir, "folder of prefs.db (default: the player's data folder)");
  cmd.add_flag("--memory-prefs", out.memoryPrefs, "keep the preferences in memory (a fresh install)");
  cmd.add_option("--seed", out.seed, "seed of the random numbers")->capture_default_str();
  cmd.add_option("--width", out.width, "window width in pixels")->check(CLI::Range(160, 16384))->capture_default_str();
  cmd.add_option("--height", out.height, "window height in pixels")
      ->check(CLI::Range(120, 16384))
      ->capture_default_str();
  cmd.add_flag("--fullscreen", out.fullscreen, "start full screen (F11 toggles)");
  // 0, the field's value when the flag is not given, lies outside the accepted range, so runPlay
  // can read it as "no touch screen".
  cmd.add_option("--css-scale", out.cssScale,
                 "play as on a touch screen of N window pixels per CSS pixel (a phone's is 3; 0.5 to 8)")
      ->check(CLI::Range(0.5, 8.0));
  cmd.add_option("--fps", out.fps, "frames per second a script steps with")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  cmd.add_flag("--test-scene", out.testScene, "open the renderer's test scene instead of the game");
  cmd.add_option("--record", out.record, "write the hunt to a replay file for `wildpath replay`");
  cmd.add_flag("--verbose", out.verbose, "copy the game's log lines to standard error");
}

#if !WILDPATH_HAVE_DESKTOP

int runPlay(const PlayOptions&) {
  std::cerr << "wildpath play: this build has no desktop client (configure with -DWILDPATH_CLIENT=ON)\n";
  return 2;
}

#else

int runPlay(const PlayOptions& o) {
  if (!o.screenshotDir.empty()) std::filesystem::create_directories(o.screenshotDir);
  auto window = std::make_unique<backends::SdlWindow>();
  std::string error;
  if (!window->open("Wildpath", o.width, o.height, o.fullscreen, error)) {
    std::cerr << "wildpath play: " << error << '\n';
    return 2;
  }
  // Ownership passes to the client below, but the window object stays at its address, so this
  // reference still serves to pace the loop.
  backends::SdlWindow& sdl = *window;
  if (o.cssScale > 0.0) sdl.standInForTouchScreen(static_cast<float>(o.cssScale));

  ClientOptions options;
  options.seed = o.seed;
  options.fontPath = backends::defaultFontPath(content::fontDir());
  options.modelPack = content::modelPackPath();
  options.screenshotDir = o.screenshotDir;
  options.testScene = o.testScene;
  options.extraScenes = content::registerRangeScenes;
  options.fps = o.fps;
  options.record = !o.record.empty();
  // SAVE REPLAY writes the hunt beside the screenshots.
  options.saveReplay = [dir = o.screenshotDir, saved = 0](const std::string& bytes, std::string& error) mutable {
    // The counter belongs to this run: the first save is wildpath-hunt-1.wprp, the second
    // wildpath-hunt-2.wprp, and the next run counts from 1 again.
    const std::filesystem::path path =
        std::filesystem::path(dir.empty() ? "." : dir) / ("wildpath-hunt-" + std::to_string(++saved) + ".wprp");
    return writeReplayFile(path.string(), bytes, error);
  };
  if (!o.memoryPrefs) {
    std::string dir = o.dataDir.empty() ? defaultPlayerStoreDirectory() : o.dataDir;
    // The folder is captured by value because the opener is called later, by the client, after
    // `dir` here has gone out of scope. With --memory-prefs no opener is set.
    options.openStore = [dir](engine::Log& log) { return openPlayerStore(dir, log); };
  }
  Client client(std::move(window), options);
  // Added before start, so the lines logged while the game starts are copied too.
  if (o.verbose) client.engine().log().addSink([](std::string_view line) { std::cerr << line << '\n'; });
  client.engine().setLinkOpener(backends::desktopLinkOpener(client.engine().log()));
  if (!client.start(error)) {
    std::cerr << "wildpath play: " << error << '\n';
    return 2;
  }
  // A notice about the store does not stop the game; it is printed and play goes on.
  if (const std::string& notice = client.engine().service<StoreNotice>().text; !notice.empty())
    std::cerr << "wildpath play: " << notice << '\n';

  // The recording is written however the session ends.
  auto saveRecording = [&](int code) {
    // With no --record, or once the file is saved, the session's own code stands. A failed save
    // gives 2, even where the script would have given 1.
    if (o.record.empty() || client.recorder().save(o.record, error)) return code;
    std::cerr << "wildpath play: " << error << '\n';
    return 2;
  };
  if (o.script.empty()) {
    while (!client.finished()) {
      client.tick();
      sdl.pace(client.frameSeconds());
    }
    return saveRecording(0);
  }
  std::ifstream in(o.script);
  if (!in) {
    std::cerr << "wildpath play: cannot read " << o.script << '\n';
    return 1;
  }
  Driver& driver = client.driver();
  std::string line;
  int errors = 0;
  // Both finished checks come before getline, so no further line is taken once the game has ended.
  // A failed command is counted and the script carries on.
  while (!driver.finished() && !client.finished() && std::getline(in, line)) {
    DriverReply reply = driver.execute(line);
    if (!reply.ok) ++errors;
    std::cout << reply.line() << std::endl;
  }
  // The code says whether commands failed, not how many: three failures still give 1.
  return saveRecording(errors > 0 ? 1 : 0);
}

#endif

}  // namespace wildpath
