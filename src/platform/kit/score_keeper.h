// Optional in a scene: adds points for kills at a shot distance.
#pragma once

#include "platform/engine/script.h"

namespace kit {

class ScoreKeeper : public engine::Component {
  WP_COMPONENT(ScoreKeeper)
 public:
  int score = 0;
  int kills = 0;
  float longestShot = 0.0f;

  void AddScore(int points, float distance);
  static void describe(engine::ClassBuilder<ScoreKeeper>& c);
};

}  // namespace kit
