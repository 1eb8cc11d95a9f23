#include "app/replay.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/driver.h"
#include "app/replay_file.h"
#include "app/replay_levels.h"
#include "app/replay_player.h"

#if WILDPATH_HAVE_DESKTOP
#include "app/client.h"
#include "backends/font/font.h"
#include "backends/sdl/sdl_window.h"
#include "content/data_file.h"
#endif

namespace wildpath {

void addReplayOptions(CLI::App& cmd, ReplayOptions& out) {
  cmd.add_option("FILE", out.file, "a file written by --record")->required();
  cmd.add_flag("--window", out.window, "play it in a window (Escape leaves, the arrow keys change the speed)");
  cmd.add_option("--speed", out.speed, "speed of the window's playback at the start")
      ->check(CLI::Range(0.125, 16.0))
      ->capture_default_str();
}

namespace {

int playInWindow(const Replay& replay, const ReplayOptions& o) {
#if WILDPATH_HAVE_DESKTOP
  auto window = std::make_unique<backends::SdlWindow>();
  std::string error;
  if (!window->open("Wildpath replay", replay.width, replay.height, false, error)) {
    std::cerr << "wildpath replay: " << error << '\n';
    return 2;
  }
  backends::SdlWindow& sdl = *window;
  ClientOptions options;
  options.seed = replay.seed;
  options.fontPath = backends::defaultFontPath();
  options.modelPack = content::modelPackPath();
  options.fps = replay.fps;
  options.noScene = true;
  Client client(std::move(window), options);
  if (!client.start(error)) {
    std::cerr << "wildpath replay: " << error << '\n';
    return 2;
  }
  // No player's store here: the window's, in memory, takes the recorded one, so the hunt is heard
  // with the switches and volumes it was played with.
  for (const auto& [key, value] : replay.store) client.engine().prefs().setInt(key, value);
  client.watch(replay, o.speed);
  ReplayWatch& watch = *client.watching();
  ReplayLevels levels(watch.player(), watch.engine(),
                      [](const nlohmann::ordered_json& line) { std::cout << line.dump() << std::endl; });
  // The window keeps the recording's frame rate; the watch plays faster or slower within it. The
  // viewer may leave at any moment (the bar's LEAVE, Escape, the window closed).
  while (client.watching() && !client.finished() && !watch.finished()) {
    client.tick();
    sdl.pace(1.0 / replay.fps);
  }
  if (client.watching() && !watch.player().divergence().empty()) {
    std::cerr << "wildpath replay: " << watch.player().divergence() << std::endl;
    return 3;
  }
  return 0;
#else
  (void)replay, (void)o;
  std::cerr << "wildpath replay: this build has no window (configure with -DWILDPATH_CLIENT=ON)\n";
  return 2;
#endif
}

}  // namespace

int runReplay(const ReplayOptions& o) {
  std::ifstream in(o.file, std::ios::binary);
  if (!in) {
    std::cerr << "wildpath replay: cannot read " << o.file << '\n';
    return 2;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Replay replay;
  try {
    replay = readReplay(bytes);
  } catch (const ReplayError& e) {
    std::cerr << "wildpath replay: " << printableText(o.file + ": " + e.what()) << '\n';
    return 2;
  }
  if (o.window) return playInWindow(replay, o);
  return playReplayHeadless(replay, std::cout, std::cerr);
}

}  // namespace wildpath
