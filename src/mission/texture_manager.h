// The first-run introduction: how to turn and move, with a demonstration, for 25 s of game time;
// then the run is marked done and "WinterScene" loads. Shown again because the player left before
// its end, a tap or the back key skips to that end.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class textureManager : public engine::Component {
  WP_COMPONENT(textureManager)
 public:
  /// Picture explaining how to turn the view.
  engine::SceneObject* RotationTexture = nullptr;
  /// Picture explaining how to move.
  engine::SceneObject* MovementTexture = nullptr;
  /// The HUD of this scene.
  engine::SceneObject* GameUI = nullptr;
  engine::SceneObject* MapCamera = nullptr;
  /// The demonstration.
  engine::SceneObject* Demo = nullptr;
  /// A please-wait notice.
  engine::SceneObject* Wait = nullptr;

  void onCreate() override;
  void update() override;
  /// End the introduction now, as its 25 s would (once).
  void Skip();

  static void describe(engine::ClassBuilder<textureManager>& c);

 private:
  bool running_ = false;
  bool skippable_ = false;
};

}  // namespace wildpath
