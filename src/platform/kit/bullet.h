// A bullet in flight: it falls under gravity and ray casts each frame from its previous position
// to its new one; the first collider it strikes gets OnHit through its HitReceiver, once. The
// bullet destroys itself after a hit or when its life runs out. It flies on scaled time, so it
// slows with the action camera's slow motion and stands still while the game is frozen.
#pragma once

#include "platform/engine/script.h"

namespace kit {

class Bullet : public engine::Component {
  WP_COMPONENT(Bullet)
 public:
  int damage = 0;
  /// Where the bullet was created (the firing point).
  engine::Vec3 startPoint{0.0f};
  engine::Vec3 velocity{0.0f};
  float gravity = 9.81f;
  float maxLife = 3.0f;
  /// Seconds flown so far.
  float life = 0.0f;
  /// A collider the bullet never strikes (the shooter's own), with the rest of its object.
  engine::Collider* ignore = nullptr;
  /// Set once it struck something.
  bool hit = false;
  engine::Vec3 hitPoint{0.0f};

  /// Set once it is done (struck something or ran out of life); it is removed at the frame's end.
  bool finished() const { return finished_; }

  void onCreate() override;
  void update() override;
  static void describe(engine::ClassBuilder<Bullet>& c);

 private:
  bool finished_ = false;
};

}  // namespace kit
