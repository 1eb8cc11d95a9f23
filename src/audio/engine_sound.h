// The vehicle's engine: its looped sound on this object's source idles low while the vehicle
// stands and revs up with its speed. It runs while the vehicle's mover is enabled and the game
// is not frozen, when "Sound" was on as the scene started.
#pragma once

#include "platform/engine/script.h"

namespace kit {
class PathMover;
}

namespace wildpath {

class EngineSound : public engine::Component {
  WP_COMPONENT(EngineSound)
 public:
  /// The mover whose speed the engine follows (this object's when unset).
  kit::PathMover* mover = nullptr;
  /// Pitch and volume standing still and at fullSpeed.
  float idlePitch = 0.7f;
  float fullPitch = 1.5f;
  float idleVolume = 0.6f;
  float fullVolume = 1.0f;
  /// World units per second at which the engine runs at full revs.
  float fullSpeed = 13.0f;
  /// Fraction of the gap to the wanted revs closed per second.
  float response = 3.0f;

  void start() override;
  void update() override;
  /// 0 idling to 1 full revs.
  float revs() const { return revs_; }

  static void describe(engine::ClassBuilder<EngineSound>& c);

 private:
  engine::AudioSource* source_ = nullptr;
  engine::Vec3 last_{0.0f};
  float revs_ = 0.0f;
};

}  // namespace wildpath
