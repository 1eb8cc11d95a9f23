/*
 * Times one level frame by frame through the driver and reports the load time with the median,
 * 99th percentile and worst frame. The level is set in the preferences before the scene loads, and
 * a refused command ends the run with an exception instead of a result line.
 */
#include "app/tools/level_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "app/driver.h"
#include "platform/engine/engine.h"
#include "state/prefs_keys.h"

namespace wildpath {

namespace {

constexpr int kStartFrame = 10;  // a player reads the objective before pressing Start

// Measurement only: the steady clock times the run and never feeds the simulation.
using Clock = std::chrono::steady_clock;

// Turns a failed reply into an exception that names the command.
void expect(Driver& d, const std::string& command) {
  DriverReply r = d.execute(command);
  if (!r.ok) throw std::runtime_error(command + ": " + r.text);
}

}  // namespace

std::string runLevelBench(const LevelBenchOptions& options) {
  Driver driver;
  engine::Engine& e = driver.engine();
  e.prefs().setInt(keys::LevelNumber, options.level);
  e.prefs().setInt(keys::LevelComp, 11);
  const auto loadBegin = Clock::now();
  expect(driver, "load GamePlayAnimals");
  const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadBegin).count();

  std::vector<double> frameUs;
  frameUs.reserve(static_cast<size_t>(options.frames));
  for (int i = 0; i < options.frames; ++i) {
    // The press happens before the clock is read, so its own cost is left out. A run of 10 frames
    // or fewer never gets to it.
    if (i == kStartFrame) expect(driver, "press Canvas/HUD/Objective/Start");
    const auto begin = Clock::now();
    driver.stepFrames(1);
    frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
  }
  std::vector<double> sorted = frameUs;
  std::sort(sorted.begin(), sorted.end());
  // The rank is cut to a whole index, with no interpolation: of 600 frames, the median is
  // sorted[299] and the 99th percentile sorted[593]. No frames gives 0.
  auto at = [&sorted](double q) { return sorted.empty() ? 0.0 : sorted[static_cast<size_t>(q * (sorted.size() - 1))]; };
  char line[256];
  std::snprintf(line, sizeof line, "level=%d frames=%d load_ms=%.2f median_us=%.2f p99_us=%.2f max_us=%.2f",
                options.level, options.frames, loadMs, at(0.5), at(0.99), sorted.empty() ? 0.0 : sorted.back());
  return line;
}

}  // namespace wildpath
