// Menu glue: a player who left a level by its next-level control arrives with every menu panel
// closed; this panel greets them and offers the level buttons or the main menu.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class NextArrival : public engine::Component {
  WP_COMPONENT(NextArrival)
 public:
  /// Shown on arrival after Next, hidden otherwise.
  engine::SceneObject* panel = nullptr;

  void start() override;
  void Close();
  static void describe(engine::ClassBuilder<NextArrival>& c);
};

}  // namespace wildpath
