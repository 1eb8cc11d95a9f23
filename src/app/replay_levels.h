// Each level's end-state line of a replay, as autoplay prints it: `wildpath replay` watches the
// frames a ReplayPlayer plays and gives a line as each level's panels come up.
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>

#include "app/hunt_report.h"
#include "app/replay_player.h"

namespace wildpath {

class ReplayLevels {
 public:
  /// Watches the frames `player` plays on `engine`; `out` gets each level's line. Both must
  /// outlive it.
  ReplayLevels(ReplayPlayer& player, engine::Engine& engine, std::function<void(const nlohmann::ordered_json&)> out);

 private:
  void frame(float dt);

  engine::Engine& engine_;
  std::function<void(const nlohmann::ordered_json&)> out_;
  HuntReport report_;
  uint64_t mission_ = 0;
  int level_ = 0;
  bool reported_ = false;
};

/// Plays `replay` headless to its end; prints each level's line on `out`. Returns 0, or 3 with
/// the divergence on `err`.
int playReplayHeadless(const Replay& replay, std::ostream& out, std::ostream& err);

}  // namespace wildpath
