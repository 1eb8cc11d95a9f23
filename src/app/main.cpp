// The `wildpath` executable: a thin dispatcher, the one file where the player's commands (src/app)
// and the developers' tools (src/app/tools) meet. Each subcommand lives in its own file and exports
// `addXOptions(CLI::App&, XOptions&)` and `int runX(const XOptions&)`:
//   drive     driver.h               the headless driver (one command a line on stdin)
//   play      play.h                 the game in a window
//   replay    replay.h               a recorded hunt played again
//   autoplay  tools/autoplay.h       a level played by the computer, headless
//   soak      tools/soak.h           a long headless run looking for leaks and drift
//   bench     tools/herd.h           `bench herd --n N`: the herd workload's result line
//             tools/level_bench.h    `bench level --level N --frames F`: a started level's frame times
//             tools/render_bench.h   `bench render --creatures N`: the render list's result line
//             tools/migration_bench.h `bench migration --animals N`: a migrating herd's result line
//   models    model_pack_file.h      one JSON line a model of the model pack
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "app/driver.h"
#include "app/model_pack_file.h"
#include "app/play.h"
#include "app/replay.h"
#include "app/tools/autoplay.h"
#include "app/tools/herd.h"
#include "app/tools/level_bench.h"
#include "app/tools/migration_bench.h"
#include "app/tools/render_bench.h"
#include "app/tools/soak.h"

namespace {

int run(int argc, char** argv) {
  using namespace wildpath;
  CLI::App app{"Wildpath: a first-person hunting game"};
  app.require_subcommand(1);

  DriveOptions drive;
  CLI::App* driveCmd = app.add_subcommand("drive", "headless driver: one command a line on stdin, one answer a line");
  addDriveOptions(*driveCmd, drive);

  PlayOptions play;
  CLI::App* playCmd = app.add_subcommand("play", "the game in a window");
  addPlayOptions(*playCmd, play);

  AutoplayOptions autoplay;
  CLI::App* autoplayCmd = app.add_subcommand("autoplay", "a level played by the computer, headless");
  addAutoplayOptions(*autoplayCmd, autoplay);

  ReplayOptions replay;
  CLI::App* replayCmd = app.add_subcommand("replay", "a recorded hunt played again, headless or in a window");
  addReplayOptions(*replayCmd, replay);

  SoakOptions soak;
  CLI::App* soakCmd = app.add_subcommand("soak", "a long headless run");
  addSoakOptions(*soakCmd, soak);

  CLI::App* modelsCmd = app.add_subcommand("models", "the game's models, one JSON line each");

  CLI::App* benchCmd = app.add_subcommand("bench", "workloads that print one result line");
  benchCmd->require_subcommand(1);
  int herdN = 1000;
  CLI::App* herdCmd = benchCmd->add_subcommand("herd", "animals walking and idling on the engine");
  herdCmd->add_option("--n", herdN, "number of animals")->check(CLI::Range(1, 10'000'000))->capture_default_str();
  int herdLanes = 0;
  herdCmd->add_option("--lanes", herdLanes, "hold the pass to vectors of 16, 8, 4 or 1 floats (0: the widest here)")
      ->check(CLI::IsMember({0, 1, 4, 8, 16}))
      ->capture_default_str();

  LevelBenchOptions level;
  CLI::App* levelCmd = benchCmd->add_subcommand("level", "a started level run headless: load and frame times");
  levelCmd->add_option("--level", level.level, "level to run, 1 to 10")
      ->check(CLI::Range(1, 10))
      ->capture_default_str();
  levelCmd->add_option("--frames", level.frames, "frames to run after the load")
      ->check(CLI::Range(1, 1'000'000))
      ->capture_default_str();
  int creatures = 2000;
  CLI::App* renderCmd = benchCmd->add_subcommand("render", "the render list built for a level's herds, repeated");
  renderCmd->add_option("--creatures", creatures, "number of animals and birds")
      ->check(CLI::Range(1, 100'000))
      ->capture_default_str();

  int migrationAnimals = 5000;
  int migrationLanes = 0;
  CLI::App* migrationCmd =
      benchCmd->add_subcommand("migration", "a migrating herd crossing a savanna: the pass, the drawing, the frame");
  migrationCmd->add_option("--animals", migrationAnimals, "number of animals in the herd")
      ->check(CLI::Range(1, 1'000'000))
      ->capture_default_str();
  migrationCmd
      ->add_option("--lanes", migrationLanes, "hold the pass to vectors of 16, 8, 4 or 1 floats (0: the widest here)")
      ->check(CLI::IsMember({0, 1, 4, 8, 16}))
      ->capture_default_str();

  CLI11_PARSE(app, argc, argv);

  if (driveCmd->parsed()) return runDrive(drive);
  if (playCmd->parsed()) return runPlay(play);
  if (autoplayCmd->parsed()) return runAutoplay(autoplay);
  if (replayCmd->parsed()) return runReplay(replay);
  if (soakCmd->parsed()) return runSoak(soak);
  if (modelsCmd->parsed()) return runModels();
  if (herdCmd->parsed()) {
    std::cout << runHerd(herdN, herdLanes) << std::endl;
    return 0;
  }
  if (levelCmd->parsed()) {
    try {
      std::cout << runLevelBench(level) << std::endl;
      return 0;
    } catch (const std::exception& e) {
      std::cerr << "wildpath bench level: " << e.what() << std::endl;
      return 2;
    }
  }
  if (migrationCmd->parsed()) {
    std::cout << runMigrationBench(migrationAnimals, migrationLanes) << std::endl;
    return 0;
  }
  if (renderCmd->parsed()) {
    std::cout << runRenderBench(creatures) << std::endl;
    return 0;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // What no command catches still ends with its reason and a failing status, not an abort.
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "wildpath: " << e.what() << std::endl;
    return 2;
  }
}
