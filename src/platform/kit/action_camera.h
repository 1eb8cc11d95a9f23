// Follows a long shot's bullet in slow motion, then hands back to the player's camera.
#pragma once

#include "platform/engine/script.h"

namespace kit {

class Bullet;

class ActionCamera : public engine::Component {
  WP_COMPONENT(ActionCamera)
 public:
  /// Shots longer than this (units to the first thing in the aim) get the bullet view.
  float minDistance = 60.0f;
  /// Time scale while following.
  float slowTimeScale = 0.25f;
  /// Fraction of the gap to the target time scale closed each frame.
  float ease = 0.2f;
  /// Leave the time scale to the game: follow without slowing anything.
  bool leaveTimeScale = false;
  engine::Camera* camera = nullptr;

  /// Follow this bullet until it ends.
  void Follow(Bullet* bullet);
  bool following() const { return static_cast<bool>(target_); }

  void update() override;
  void onDisable() override;
  static void describe(engine::ClassBuilder<ActionCamera>& c);

 private:
  engine::WeakRef<Bullet> target_;
};

}  // namespace kit
