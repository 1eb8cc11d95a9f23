/*
 * Flies a shot one frame at a time and turns its first contact into an effect event and a hit
 * call. Each update applies gravity, tests the segment about to be covered, then either ends at
 * the contact or moves on and adds to the life. Both endings set finished_ before asking for
 * destruction, so a further update does nothing.
 */
#include "platform/kit/bullet.h"

#include "platform/kit/effect_events.h"
#include "platform/kit/hit_receiver.h"

namespace kit {

void Bullet::describe(engine::ClassBuilder<Bullet>& c) {
  c.field("damage", &Bullet::damage, "damage handed to the hit zone it strikes");
  c.field("startPoint", &Bullet::startPoint, "where the bullet was created");
  c.field("velocity", &Bullet::velocity, "units per second");
  c.field("gravity", &Bullet::gravity, "drop, units per second squared");
  c.field("maxLife", &Bullet::maxLife, "seconds before it is removed unspent");
  c.field("life", &Bullet::life, "seconds flown so far");
  c.field("ignore", &Bullet::ignore, "collider (and its object) it never strikes");
  c.field("hit", &Bullet::hit, "it struck something");
  c.field("hitPoint", &Bullet::hitPoint, "where it struck");
}

void Bullet::onCreate() { startPoint = transform().position(); }

void Bullet::update() {
  if (finished_) return;
  const float dt = engine().time().deltaTime;
  if (dt <= 0.0f) return;

  const engine::Vec3 from = transform().position();
  // The velocity changes before the move: from rest, with gravity 9.81 and dt 0.1, it becomes
  // -0.981 and the bullet drops 0.0981 in that step.
  velocity.y -= gravity * dt;
  const engine::Vec3 to = from + velocity * dt;
  const engine::Vec3 step = to - from;
  const float length = glm::length(step);

  if (length > 0.0f) {
    if (auto struck = engine().physics().raycast(from, step, length, ignore)) {
      hit = true;
      finished_ = true;
      hitPoint = struck->point;
      transform().setPosition(struck->point);
      HitReceiver* receiver = struck->collider ? findHitReceiver(*struck->collider) : nullptr;
      engine().service<EffectEvents>().emit(receiver ? EffectKind::Blood : EffectKind::Impact, struck->point,
                                            struck->normal);
      // The receiver gets the bullet with hit, hitPoint and its position already at the contact,
      // so this call has to stay below those writes and above destroy.
      if (receiver) receiver->OnHit(*struck, *this);
      engine().destroy(&object());
      return;
    }
  }
  // Position only: the rifle points the bullet once, and the drop over one flight turns it too
  // little to be worth a rotation every frame.
  transform().setPosition(to);
  life += dt;
  if (life >= maxLife) {
    finished_ = true;
    engine().destroy(&object());
  }
}

}  // namespace kit
