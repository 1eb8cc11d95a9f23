/*
 * Follows one level to its end and sums it up as a JSON line. begin() notes the stored cash and
 * clears the counters, frame() turns each rise in the mission's kill cash into hits and tells when
 * the level is over, and line() joins those counts with the mission's final state. They must be
 * called in that order.
 */
#include "app/hunt_report.h"

#include <algorithm>
#include <cmath>

#include "mission/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/kit/gun_holder.h"
#include "state/prefs_keys.h"

namespace wildpath {

gameManager* HuntReport::mission() const {
  engine::SceneObject* o = engine_.find("GameManager");
  return o ? o->getComponent<gameManager>() : nullptr;
}

void HuntReport::begin() {
  cashBefore_ = engine_.prefs().getInt(keys::Cash);
  lastKilledCash_ = hits_ = headHits_ = 0;
  playedFor_ = endedFor_ = 0.0;
}

bool HuntReport::frame(float dt) {
  playedFor_ += dt;
  gameManager* gm = mission();
  if (!gm) return false;
  // The hits paid for tell body from head: 10 to 14 for a body hit, 20 to 29 for the head.
  for (int d = gm->KilledCash - lastKilledCash_; d > 0;) {
    ++hits_;
    // A rise above 29 must hold several hits, so an average one is taken off at a time: 38 counts
    // as a head hit of 25, then a body hit of 13.
    if (d >= 20)
      ++headHits_, d -= (d <= 29 ? d : 25);
    else
      d -= (d <= 14 ? d : 12);
  }
  lastKilledCash_ = gm->KilledCash;
  if (!gm->isMissionCompleted && !gameManager::gameOver(engine_)) return false;
  endedFor_ += dt;
  return engine_.time().timeScale == 0.0f || endedFor_ > 10.0;
}

nlohmann::ordered_json HuntReport::line(int level) const {
  const gameManager* gm = mission();
  // Game over outranks completion when both are set.
  const bool won = gm->isMissionCompleted && !gameManager::gameOver(engine_);
  int shots = 0;
  if (auto* player = engine_.find("Player"))
    if (auto* holder = player->getComponent<kit::GunHolder>())
      for (kit::Rifle* r : holder->guns)
        if (r) shots += r->shotsFired();
  nlohmann::ordered_json line;
  line["level"] = level;
  line["outcome"] = won ? "completed" : "failed";
  line["reason"] = won || !gm->reasonTxt ? "" : gm->reasonTxt->text;
  line["kills"] = gm->totalDeaths;
  line["targets"] = gm->totalTargets;
  // Clamped at zero, then rounded to hundredths: 12.346 gives 12.35.
  line["seconds_left"] = std::round(std::max(0.0, static_cast<double>(gm->gameTime)) * 100.0) / 100.0;
  line["shots"] = shots;
  line["hits"] = hits_;
  line["head_hits"] = headHits_;
  line["cash_earned"] = engine_.prefs().getInt(keys::Cash) - cashBefore_;
  line["cash"] = engine_.prefs().getInt(keys::Cash);
  line["level_comp"] = engine_.prefs().getInt(keys::LevelComp);
  return line;
}

}  // namespace wildpath
