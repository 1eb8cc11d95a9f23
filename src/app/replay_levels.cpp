/*
 * Gives one result line for each level whose end a replay reaches, and plays a whole replay
 * headless. Every frame the player completes comes to frame(), which feeds the report until it
 * says the level is done. playReplayHeadless builds driver, player and watcher in that order, as
 * each needs the one before.
 */
#include "app/replay_levels.h"

#include <ostream>

#include "app/driver.h"
#include "platform/engine/engine.h"
#include "state/prefs_keys.h"

namespace wildpath {

ReplayLevels::ReplayLevels(ReplayPlayer& player, engine::Engine& engine,
                           std::function<void(const nlohmann::ordered_json&)> out)
    : engine_(engine), out_(std::move(out)), report_(engine) {
  player.onFrame([this](float dt) { frame(dt); });
}

// A level's line as autoplay gives it: counted from its first frame, written as its panels come up.
void ReplayLevels::frame(float dt) {
  engine::SceneObject* gm = engine_.find("GameManager");
  if (!gm) return;
  // A GameManager with another id marks a new level. This frame only starts the report, and its dt
  // is not passed on. The level number is read now, so the line keeps it even if the stored one
  // changes before the panels come up.
  if (gm->id() != mission_) {
    mission_ = gm->id();
    level_ = engine_.prefs().getInt(keys::LevelNumber);
    reported_ = false;
    report_.begin();
    return;
  }
  // Once the line is out, the report gets no more frames until the id changes, so a level is not
  // printed twice.
  if (!reported_ && report_.frame(dt)) {
    reported_ = true;
    out_(report_.line(level_));
  }
}

int playReplayHeadless(const Replay& replay, std::ostream& out, std::ostream& err) {
  DriveOptions options;
  options.seed = replay.seed;
  options.fps = replay.fps;
  options.screenWidth = replay.width;
  options.screenHeight = replay.height;
  Driver driver(options);
  engine::Engine& engine = driver.engine();
  ReplayPlayer player(replay, engine);
  ReplayLevels levels(player, engine, [&](const nlohmann::ordered_json& line) { out << line.dump() << std::endl; });
  while (!player.finished()) player.playFrame([&](float dt) { engine.step(dt); });
  if (!player.divergence().empty()) {
    err << "wildpath replay: " << player.divergence() << std::endl;
    return 3;
  }
  return 0;
}

}  // namespace wildpath
