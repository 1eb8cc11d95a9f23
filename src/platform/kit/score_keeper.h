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

  /// One kill worth `points`, from a shot of `distance` units. (Two arguments: called from code,
  /// so it is not among the operations a binding can reach.)
  void AddScore(int points, float distance);
  static void describe(engine::ClassBuilder<ScoreKeeper>& c);
};

}  // namespace kit
