// Base of the hit zones: a bullet that strikes a collider finds the HitReceiver on it (or on its
// parents) and calls OnHit. The base plays the impact sound and shows the impact effect.
//
// A derived zone lists the base's fields in its own describe with describeReceiver(c).
#pragma once

#include "platform/engine/script.h"

namespace kit {

class Bullet;

class HitReceiver : public engine::Component {
 public:
  /// The target's root object.
  engine::SceneObject* RootObject = nullptr;
  engine::ClipRef impactSound;
  /// Template of the impact effect (dust, blood); none when empty.
  engine::SceneObject* impactEffect = nullptr;
  /// Scaled seconds the impact effect stays before it is removed.
  float impactEffectLife = 2.0f;

  /// A bullet struck this zone. The base only plays the impact sound and effect.
  virtual void OnHit(const engine::RaycastHit& hit, Bullet& bullet);

  /// The base's fields, for a derived class's describe.
  template <class T>
  static void describeReceiver(engine::ClassBuilder<T>& c) {
    c.field("RootObject", &HitReceiver::RootObject, "the target's root object");
    c.field("impactSound", &HitReceiver::impactSound, "clip played where a bullet strikes (sound switch)");
    c.field("impactEffect", &HitReceiver::impactEffect, "template of the impact effect");
    c.field("impactEffectLife", &HitReceiver::impactEffectLife, "seconds the impact effect stays");
  }

 protected:
  /// A short-lived sound object at the point, only when "Sound" is 1.
  void PlayImpactSound(engine::Vec3 point);
  void ShowImpactEffect(const engine::RaycastHit& hit);
};

/// The receiver for a collider: on its object or the nearest parent, or nullptr.
HitReceiver* findHitReceiver(engine::Collider& collider);

}  // namespace kit
