// Menu glue: each level button wears a lock while it cannot be pressed and a mark once its level
// is won, so the player sees at a glance how far the season has gone; the newest level open is
// framed, and PROCEED starts it.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class LevelLoading;

class LevelMarks : public engine::Component {
  WP_COMPONENT(LevelMarks)
 public:
  /// The level buttons, level 1 first; each has the children "Lock", "Won" and "Next".
  std::vector<engine::Button*> buttons;
  /// Starts the framed level.
  LevelLoading* loader = nullptr;

  /// The framed level (1-based): the highest one open, 0 while none is.
  int highlighted() const;
  /// Start the framed level, as pressing its button does.
  void PlayHighlighted();
  void update() override;
  static void describe(engine::ClassBuilder<LevelMarks>& c);
};

}  // namespace wildpath
