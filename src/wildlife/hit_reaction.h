// How a hit animal shows it: a flinch at the hit, a stagger after it, and a limp while it lives
// wounded. Drawn only, through its model's pose: where it walks, how fast and what it plays stay
// its mover's.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class HitReaction : public engine::Component {
  WP_COMPONENT(HitReaction)
 public:
  /// Degrees the body jerks back at a hit.
  float flinchDegrees = 14.0f;
  /// Degrees it rocks sideways while it staggers.
  float staggerDegrees = 9.0f;
  /// Seconds of flinch and of stagger.
  float flinchSeconds = 0.25f;
  float staggerSeconds = 0.9f;
  /// Degrees of the limp's lurch and its steps a second, while wounded.
  float limpDegrees = 7.0f;
  float limpRate = 2.2f;

  /// A bullet struck: flinch and stagger now, and limp from here on.
  void Hit();
  /// Whether it has been hit and limps.
  bool wounded() const { return wounded_; }
  /// Seconds since the last hit.
  float sinceHit() const { return sinceHit_; }

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<HitReaction>& c);

 private:
  bool wounded_ = false;
  engine::ModelRenderer* model_ = nullptr;
  float sinceHit_ = 1e9f;
  float clock_ = 0.0f;
};

}  // namespace wildpath
