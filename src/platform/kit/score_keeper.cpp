/*
 * Counts each AddScore call as one kill, adds its points to the total and keeps the greatest
 * distance passed in so far.
 */
#include "platform/kit/score_keeper.h"

#include <algorithm>

namespace kit {

void ScoreKeeper::describe(engine::ClassBuilder<ScoreKeeper>& c) {
  c.field("score", &ScoreKeeper::score, "points so far");
  c.field("kills", &ScoreKeeper::kills, "kills so far");
  c.field("longestShot", &ScoreKeeper::longestShot, "longest killing shot, units");
}

void ScoreKeeper::AddScore(int points, float distance) {
  score += points;
  ++kills;
  longestShot = std::max(longestShot, distance);
}

}  // namespace kit
