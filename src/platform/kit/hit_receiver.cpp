/*
 * Answers a bullet strike with a sound object and an effect object, both made at the strike point
 * and given to the engine for delayed removal, so a receiver keeps nothing between hits.
 */
#include "platform/kit/hit_receiver.h"

namespace kit {

namespace {
constexpr const char* kSoundKey = "Sound";
}  // namespace

void HitReceiver::OnHit(const engine::RaycastHit& hit, Bullet&) {
  PlayImpactSound(hit.point);
  ShowImpactEffect(hit);
}

void HitReceiver::PlayImpactSound(engine::Vec3 point) {
  if (!impactSound) return;
  engine::Engine& e = engine();
  if (e.prefs().getInt(kSoundKey) != 1) return;
  engine::SceneObject* o = e.createObject("Impact Sound");
  o->transform().setPosition(point);
  auto* source = o->addComponent<engine::AudioSource>();
  source->spatial = true;
  source->setClip(impactSound);
  source->play();
  // A little longer than the clip, so its tail is never cut.
  e.destroy(o, impactSound->length + 0.1f);
}

void HitReceiver::ShowImpactEffect(const engine::RaycastHit& hit) {
  if (!impactEffect) return;
  engine::Engine& e = engine();
  // The effect's forward axis follows the surface normal, so it faces away from whatever was
  // struck.
  engine::SceneObject* fx = e.instantiate(*impactEffect, hit.point, engine::lookRotation(hit.normal));
  e.destroy(fx, impactEffectLife);
}

// Bullets hit colliders, which may sit on a child of the object that carries the receiver.
HitReceiver* findHitReceiver(engine::Collider& collider) {
  return collider.object().getComponentInParent<HitReceiver>();
}

}  // namespace kit
