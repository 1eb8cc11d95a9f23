/*
 * Moves the object up and down in its parent's space: a jump sets the speed, gravity wears it
 * down, and the floor stops it. start must run before the first update, because the height it
 * records is the lowest floor there is. A probe can only raise that floor, and its result is kept
 * until the object moves sideways or leaves the ground.
 */
#include "platform/kit/character_motor.h"

#include <algorithm>

namespace kit {

void CharacterMotor::describe(engine::ClassBuilder<CharacterMotor>& c) {
  c.field("jump", &CharacterMotor::jump, "a jump is wanted");
  c.field("gravity", &CharacterMotor::gravity, "downward acceleration, units per second squared");
  c.field("jumpSpeed", &CharacterMotor::jumpSpeed, "upward speed a jump starts with");
  c.field("verticalSpeed", &CharacterMotor::verticalSpeed, "vertical speed now");
  c.field("grounded", &CharacterMotor::grounded, "standing on the floor");
  c.field("stepHeight", &CharacterMotor::stepHeight, "height above the feet the ground probe starts");
}

void CharacterMotor::start() { restHeight_ = transform().localPosition.y; }

// The floor in the parent's space: the resting height, or higher where a collider lies beneath.
float CharacterMotor::floorHeight() const {
  float floor = restHeight_;
  const engine::Vec3 feet = transform().position();
  const engine::Vec3 down = -engine::Vec3(0, 1, 0);
  const engine::Collider* own = getComponent<engine::Collider>();
  // The ray covers stepHeight above the feet to stepHeight below them. With 0.4, a ledge 0.3 up is
  // found and one 0.5 up is not.
  auto hit = engine().physics().raycast(feet + engine::Vec3(0, stepHeight, 0), down, stepHeight * 2.0f, own);
  if (hit) {
    engine::Vec3 local = hit->point;
    if (const engine::SceneObject* p = object().parent()) {
      const engine::Transform& pt = p->transform();
      // The resting height is local, so the hit must be too: a point at height 3 under an
      // unrotated parent at height 1 with scale 2 becomes 1.
      local = (glm::inverse(pt.rotation()) * (hit->point - pt.position())) / pt.localScale;
    }
    floor = std::max(floor, local.y);
  }
  return floor;
}

void CharacterMotor::update() {
  const float dt = engine().time().deltaTime;
  if (dt <= 0.0f) return;
  if (jump && grounded) {
    verticalSpeed = jumpSpeed;
    grounded = false;
  }
  engine::Vec3 local = transform().localPosition;
  float& y = local.y;
  // Standing still on the bed, the floor stays where it was: no need to probe every frame.
  const engine::Vec2 at(transform().localPosition.x, transform().localPosition.z);
  // probedAt_ starts far outside any real position, so the first update always probes.
  if (!grounded || glm::length(at - probedAt_) > 1e-4f) {
    lastFloor_ = floorHeight();
    probedAt_ = at;
  }
  const float floor = lastFloor_;
  if (!grounded || y > floor + 1e-4f) {
    grounded = false;
    verticalSpeed -= gravity * dt;
    y += verticalSpeed * dt;
  }
  // This also lifts a standing object onto a higher floor, not only one that is landing.
  if (y <= floor) {
    y = floor;
    verticalSpeed = 0.0f;
    grounded = true;
  }
  if (local.y != transform().localPosition.y) transform().setLocalPosition(local);
}

}  // namespace kit
