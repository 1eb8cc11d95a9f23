// What the body and head zones share: a bullet's hit becomes damage on the target's damage
// component, hit cash for the mission, and the kit's impact sound and effect.
#pragma once

#include "mission/game_manager.h"
#include "platform/kit/hit_receiver.h"
#include "wildlife/damage_manager.h"

namespace wildpath {

class HitZone : public kit::HitReceiver {
 public:
  /// Dead-body index handed to the kill; 2 also marks a head kill.
  int Suffix = 0;
  /// Multiplier on the bullet's damage.
  float DamageMult = 1.0f;
  /// The target's damage component: set in the scene, else the root object's.
  DamageManager* damageManage = nullptr;
  /// The mission controller on "GameManager" (found at start).
  gameManager* GameManager = nullptr;

  void start() override;
  void OnHit(const engine::RaycastHit& hit, kit::Bullet& bullet) override;

  /// Bullet damage times the multiplier, in floats, truncated toward zero (and kept in int range).
  static int zoneDamage(int bulletDamage, float mult);

  /// The shared fields, for a zone's describe.
  template <class T>
  static void describeZone(engine::ClassBuilder<T>& c) {
    describeReceiver(c);
    c.field("Suffix", &HitZone::Suffix, "dead-body index for a kill here (2: head kill)");
    c.field("DamageMult", &HitZone::DamageMult, "multiplier on the bullet's damage");
    c.field("damageManage", &HitZone::damageManage, "the target's damage component");
    c.field("GameManager", &HitZone::GameManager, "mission controller on GameManager (found at start)");
  }

 protected:
  HitZone(int suffix, float mult, int cashMin, int cashMaxInclusive)
      : Suffix(suffix), DamageMult(mult), cashMin_(cashMin), cashMax_(cashMaxInclusive) {}

 private:
  int cashMin_;
  int cashMax_;
};

}  // namespace wildpath
