/*
 * Takes a snapshot of the few values that show whether a replay still follows its recording, and
 * words the differences between two such snapshots.
 */
#include "app/replay_digest.h"

#include <cstdio>

#include "app/driver.h"
#include "mission/game_manager.h"
#include "state/prefs_keys.h"

namespace wildpath {

// A scene without a Player or a GameManager is no error: the position or the kills keep the value
// a new StateDigest has.
StateDigest stateDigest(engine::Engine& engine) {
  StateDigest d;
  d.scene = engine.activeSceneName();
  if (engine::SceneObject* player = engine.find("Player")) {
    engine::Vec3 p = player->transform().position();
    d.position[0] = p.x, d.position[1] = p.y, d.position[2] = p.z;
  }
  if (engine::SceneObject* o = engine.find("GameManager"))
    if (auto* gm = o->getComponent<gameManager>()) d.kills = gm->totalDeaths;
  d.cash = engine.prefs().getInt(keys::Cash);
  return d;
}

namespace {
std::string position(const float (&p)[3]) {
  // Extremely large coordinates are cut at 95 characters, as snprintf stops at the buffer's size.
  char text[96];
  std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", p[0], p[1], p[2]);
  return text;
}
}  // namespace

std::string digestDifference(const StateDigest& recorded, const StateDigest& now) {
  std::string out;
  auto add = [&](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  // The recorded name is the file's bytes: cleaned as the driver cleans what it echoes.
  if (now.scene != recorded.scene) add("scene " + now.scene + ", recorded " + printableText(recorded.scene));
  // The floats are compared exactly, since a replay should repeat the recording to the bit. The
  // text has three decimals, so 1.0001 against 1.0002 is reported although both print as 1.000.
  if (now.position[0] != recorded.position[0] || now.position[1] != recorded.position[1] ||
      now.position[2] != recorded.position[2])
    add("the player's position " + position(now.position) + ", recorded " + position(recorded.position));
  if (now.kills != recorded.kills)
    add("kills " + std::to_string(now.kills) + ", recorded " + std::to_string(recorded.kills));
  if (now.cash != recorded.cash)
    add("cash " + std::to_string(now.cash) + ", recorded " + std::to_string(recorded.cash));
  return out;
}

}  // namespace wildpath
