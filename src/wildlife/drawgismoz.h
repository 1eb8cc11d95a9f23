// An editor marker (a small red sphere at its object in the scene editor); it does nothing in the game.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class Drawgismoz : public engine::Component {
  WP_COMPONENT(Drawgismoz)
 public:
  /// Radius of the editor's marker sphere.
  static constexpr float kRadius = 0.25f;

  static void describe(engine::ClassBuilder<Drawgismoz>&) {}
};

}  // namespace wildpath
