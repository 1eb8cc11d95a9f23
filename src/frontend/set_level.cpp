#include "frontend/set_level.h"

#include <string>

#include "state/prefs_keys.h"

namespace wildpath {

void SetLevel::start() { cur_level = engine().prefs().getInt(keys::LevelNum); }

void SetLevel::SetLevels() {
  auto& prefs = engine().prefs();
  const int k = prefs.getInt(keys::LevelNum);
  // An entry the lists do not cover counts as outside the table.
  const bool inTable =
      k >= 0 && k < 12 && static_cast<size_t>(k) < Levels.size() && static_cast<size_t>(k) < PlayerPosition.size();
  if (inTable) {
    if (Levels[k]) Levels[k]->setActive(true);
    if (Player && PlayerPosition[k]) Player->transform().setPosition(PlayerPosition[k]->transform().position());
  }
  engine().log().write("Level Number" + std::to_string(prefs.getInt(keys::LevelNum)));
}

}  // namespace wildpath
