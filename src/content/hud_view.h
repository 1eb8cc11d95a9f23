// HUD glue: the in-play HUD gives way to the pictures it would spoil. It is hidden while the
// bullet camera follows a shot, and its crosshair while the scope's reticle is up.
#pragma once

#include "platform/engine/script.h"

namespace kit {
class ActionCamera;
class GunHolder;
}  // namespace kit

namespace wildpath {

class HudView : public engine::Component {
  WP_COMPONENT(HudView)
 public:
  /// The camera that follows bullets.
  kit::ActionCamera* actionCamera = nullptr;
  /// The player's rifles: the current one tells whether the scope is up.
  kit::GunHolder* holder = nullptr;
  /// The HUD's crosshair.
  engine::SceneObject* crosshair = nullptr;
  /// What a hit earned: it stays up while the bullet camera shows the hit.
  engine::SceneObject* notice = nullptr;

  /// Shows or hides every child of this object (the HUD's widgets) and the crosshair.
  void update() override;
  static void describe(engine::ClassBuilder<HudView>& c);
};

}  // namespace wildpath
