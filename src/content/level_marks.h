// Menu glue: each level button wears a lock while it cannot be pressed and a mark once its level
// is won, so the player sees at a glance how far the season has gone.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class LevelMarks : public engine::Component {
  WP_COMPONENT(LevelMarks)
 public:
  /// The level buttons, level 1 first; each has the children "Lock" and "Won".
  std::vector<engine::Button*> buttons;

  void update() override;
  static void describe(engine::ClassBuilder<LevelMarks>& c);
};

}  // namespace wildpath
