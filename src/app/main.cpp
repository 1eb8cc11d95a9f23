// The `wildpath` executable: a thin dispatcher. Each subcommand lives in its own file of src/app
// and exports `addXOptions(CLI::App&, XOptions&)` and `int runX(const XOptions&)`:
//   drive     driver.h      the headless driver (one command a line on stdin)
//   play      play.h        the game in a window
//   autoplay  autoplay.h    a level played by the computer, headless
//   soak      soak.h        a long headless run looking for leaks and drift
//   bench     herd.h        `bench herd --n N`: the herd workload's result line
// A subcommand whose file is not in the build yet answers that it is missing and exits 2.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/driver.h"
#include "app/herd.h"
#if WILDPATH_HAVE_PLAY
#include "app/play.h"
#endif
#if WILDPATH_HAVE_AUTOPLAY
#include "app/autoplay.h"
#endif
#if WILDPATH_HAVE_SOAK
#include "app/soak.h"
#endif

namespace {

// A subcommand not in this build: takes any options so that scripts calling it get a clear word.
[[maybe_unused]] CLI::App* addMissing(CLI::App& app, const char* name, const char* what) {
  CLI::App* cmd = app.add_subcommand(name, std::string(what) + " (not in this build yet)");
  cmd->allow_extras();
  return cmd;
}

[[maybe_unused]] int missing(const char* name) {
  std::cerr << "wildpath " << name << ": not in this build yet\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace wildpath;
  CLI::App app{"Wildpath: a first-person hunting game"};
  app.require_subcommand(1);

  DriveOptions drive;
  CLI::App* driveCmd = app.add_subcommand("drive", "headless driver: one command a line on stdin, one answer a line");
  addDriveOptions(*driveCmd, drive);

#if WILDPATH_HAVE_PLAY
  PlayOptions play;
  CLI::App* playCmd = app.add_subcommand("play", "the game in a window");
  addPlayOptions(*playCmd, play);
#else
  CLI::App* playCmd = addMissing(app, "play", "the game in a window");
#endif

#if WILDPATH_HAVE_AUTOPLAY
  AutoplayOptions autoplay;
  CLI::App* autoplayCmd = app.add_subcommand("autoplay", "a level played by the computer, headless");
  addAutoplayOptions(*autoplayCmd, autoplay);
#else
  CLI::App* autoplayCmd = addMissing(app, "autoplay", "a level played by the computer, headless");
#endif

#if WILDPATH_HAVE_SOAK
  SoakOptions soak;
  CLI::App* soakCmd = app.add_subcommand("soak", "a long headless run");
  addSoakOptions(*soakCmd, soak);
#else
  CLI::App* soakCmd = addMissing(app, "soak", "a long headless run");
#endif

  CLI::App* benchCmd = app.add_subcommand("bench", "workloads that print one result line");
  benchCmd->require_subcommand(1);
  int herdN = 1000;
  CLI::App* herdCmd = benchCmd->add_subcommand("herd", "animals walking and idling on the engine");
  herdCmd->add_option("--n", herdN, "number of animals")->check(CLI::Range(1, 10'000'000))->capture_default_str();

  CLI11_PARSE(app, argc, argv);

  if (driveCmd->parsed()) return runDrive(drive);
#if WILDPATH_HAVE_PLAY
  if (playCmd->parsed()) return runPlay(play);
#else
  if (playCmd->parsed()) return missing("play");
#endif
#if WILDPATH_HAVE_AUTOPLAY
  if (autoplayCmd->parsed()) return runAutoplay(autoplay);
#else
  if (autoplayCmd->parsed()) return missing("autoplay");
#endif
#if WILDPATH_HAVE_SOAK
  if (soakCmd->parsed()) return runSoak(soak);
#else
  if (soakCmd->parsed()) return missing("soak");
#endif
  if (herdCmd->parsed()) {
    std::cout << runHerd(herdN) << std::endl;
    return 0;
  }
  return 1;
}
