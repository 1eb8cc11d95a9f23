#include "app/replay.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/replay_file.h"
#include "app/replay_player.h"

#if WILDPATH_HAVE_DESKTOP
#include "app/client.h"
#include "backends/sdl/sdl_window.h"
#include "backends/ui/font.h"
#endif

namespace wildpath {

void addReplayOptions(CLI::App& cmd, ReplayOptions& out) {
  cmd.add_option("FILE", out.file, "a file written by --record")->required();
  cmd.add_flag("--window", out.window, "play it in a window (Escape leaves)");
  cmd.add_option("--speed", out.speed, "speed of the window's playback")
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
  options.fps = replay.fps;
  options.noScene = true;
  Client client(std::move(window), options);
  if (!client.start(error)) {
    std::cerr << "wildpath replay: " << error << '\n';
    return 2;
  }
  ReplayPlayer player(replay, client.engine());
  player.onLevelEnd([](const nlohmann::ordered_json& line) { std::cout << line.dump() << std::endl; });
  bool out = false;
  while (!player.finished() && !out) {
    player.playFrame([&](float dt) { out = !client.replayFrame(dt); });
    sdl.pace(1.0 / (replay.fps * o.speed));
  }
  if (!player.divergence().empty()) {
    std::cerr << "wildpath replay: " << player.divergence() << std::endl;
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
    std::cerr << "wildpath replay: " << o.file << ": " << e.what() << '\n';
    return 2;
  }
  if (o.window) return playInWindow(replay, o);
  return playReplayHeadless(replay, std::cout, std::cerr);
}

}  // namespace wildpath
