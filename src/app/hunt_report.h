// The end-state line of a level: what `wildpath autoplay` prints for each level it plays and what
// `wildpath replay` prints for each level of a recorded hunt, watched the same way frame by frame.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace wildpath {

class gameManager;

class HuntReport {
 public:
  explicit HuntReport(engine::Engine& engine) : engine_(engine) {}

  /// A level starts now (its objective was accepted): counts from zero against the cash held now.
  void begin();
  /// After each frame of the level: counts the hits paid for. True once the level has ended and
  /// its panels are up (the game froze, or 10 s have passed since the end).
  bool frame(float dt);
  /// The level's line; the level's mission controller must still be there.
  nlohmann::ordered_json line(int level) const;
  /// The seconds of game time since begin().
  double playedFor() const { return playedFor_; }

 private:
  gameManager* mission() const;

  engine::Engine& engine_;
  int cashBefore_ = 0, lastKilledCash_ = 0, hits_ = 0, headHits_ = 0;
  double playedFor_ = 0.0, endedFor_ = 0.0;
};

}  // namespace wildpath
