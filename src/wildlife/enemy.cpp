#include "wildlife/enemy.h"

namespace wildpath {

void Enemy::describe(engine::ClassBuilder<Enemy>& c) {
  c.field("GravityMult", &Enemy::GravityMult, "multiplier of the fall acceleration");
  c.field("Slip", &Enemy::Slip, "steering rate of the movement direction, per second");
  c.field("Myself", &Enemy::Myself, "object whose animation plays the poses (self when empty)");
  c.field("Speed", &Enemy::Speed, "factor on the whole movement vector");
  c.field("footstepSound", &Enemy::footstepSound, "footstep clips (scene set-up only)");
  c.field("targetPosition", &Enemy::targetPosition, "current target point, world coordinates");
  c.field("timethink", &Enemy::timethink, "frame ticks left until the next decision");
  c.field("RunPose", &Enemy::RunPose, "clip while running");
  c.field("IdlePose", &Enemy::IdlePose, "clip while standing");
  c.field("DistanceToGround", &Enemy::DistanceToGround, "extra reach of the ground ray (+0.1)");
}

void Enemy::onCreate() {
  if (!Myself) Myself = &object();
  characterController = getComponent<engine::CharacterController>();
  collider_ = getComponent<engine::Collider>();
  if (auto* anim = animation()) anim->playQueued(IdlePose);
}

engine::Animation* Enemy::animation() {
  if (Myself != animationOf_) {
    animationOf_ = Myself;
    animation_ = Myself ? Myself->getComponent<engine::Animation>() : nullptr;
  }
  return animation_;
}

bool Enemy::GroundChecking() {
  // A walker with none yet is looked at again: a collider may be added later.
  if (!collider_) collider_ = getComponent<engine::Collider>();
  engine::Collider* collider = collider_;
  if (!collider) return false;
  if (characterController && characterController->isGrounded()) return true;
  // The ray starts inside the walker's own collider, which must not count as ground.
  return engine()
      .physics()
      .raycast(collider->bounds().center(), engine::Vec3(0, -1, 0), DistanceToGround + 0.1f, collider)
      .has_value();
}

void Enemy::update() {
  engine::Random& random = engine().random();
  if (timethink <= 0) {
    const int x = random.range(-200, 200);
    const int z = random.range(-200, 200);
    targetPosition = engine::Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
    timethink = random.range(100, 500);
    state = random.range(0, 2);
  } else {
    --timethink;
  }

  isGrounded = GroundChecking();

  engine::Transform& t = transform();
  const float dt = engine().time().deltaTime;
  const engine::Vec3 pos = t.position();
  targetPosition.y = pos.y;
  const engine::Vec3 toTarget = engine::normalizedOrZero(targetPosition - pos);
  t.setRotation(engine::nlerpClamped(t.rotation(), engine::lookRotation(toTarget), dt * 5.0f));

  engine::Animation* anim = animation();
  if (state == 0) {
    if (anim) anim->crossFade(RunPose, 0.3f);
    moveDirection = engine::lerpClamped(moveDirection, toTarget, dt * Slip);
  } else {
    if (anim) anim->crossFade(IdlePose, 0.3f);
    moveDirection = engine::Vec3(0.0f);
  }

  // The fall speed is scaled by Speed like the rest of the vector.
  moveDirection.y = fallvelocity;
  if (characterController) characterController->move(moveDirection * Speed * dt);
  // Never reset on landing: the walker keeps pressing down with the speed it fell at.
  if (!isGrounded) fallvelocity += GravityMult * kGravity * dt;
}

}  // namespace wildpath
