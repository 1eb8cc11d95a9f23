// The touch input on "Player" that the mission and the HUD switch off and on. It is reached by its
// class name, so the mission does not depend on the controls' headers.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

/// Enable or disable FPSInputController on "Player"; nothing when either is missing.
inline void setPlayerTouchInput(engine::Engine& engine, bool on) {
  engine::SceneObject* player = engine.find("Player");
  if (!player) return;
  for (const auto& c : player->components())
    if (!c->destroyed_ && c->classInfo().name() == "FPSInputController") c->setEnabled(on);
}

}  // namespace wildpath
