#include "mission/intro_demo.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"

namespace wildpath {

namespace {

// The shortest signed way from one angle to another, degrees.
float angleGap(float from, float to) { return std::remainder(to - from, 360.0f); }

float stepToward(float from, float to, float most) { return from + std::clamp(angleGap(from, to), -most, most); }

}  // namespace

void IntroDemo::describe(engine::ClassBuilder<IntroDemo>& c) {
  c.field("controller", &IntroDemo::controller, "the hunter's view");
  c.field("gunHolder", &IntroDemo::gunHolder, "the hunter's rifles");
  c.field("gunView", &IntroDemo::gunView, "the rifle view, held up while it runs");
  c.field("targetTag", &IntroDemo::targetTag, "tag of the creatures it hunts");
  c.field("reach", &IntroDemo::reach, "farthest creature it turns to");
  c.field("turnSpeed", &IntroDemo::turnSpeed, "degrees the view turns per second");
  c.field("turnSeconds", &IntroDemo::turnSeconds, "seconds of turning in a round");
  c.field("aimSeconds", &IntroDemo::aimSeconds, "seconds zoomed in before the shot");
  c.field("afterSeconds", &IntroDemo::afterSeconds, "seconds after the shot");
}

engine::SceneObject* IntroDemo::nearestTarget() const {
  engine::SceneObject* best = nullptr;
  float bestDistance = reach;
  const engine::Vec3 eye = controller->eyePosition();
  for (engine::SceneObject* o : engine().findAllWithTag(targetTag)) {
    const float d = engine::distance(o->transform().position(), eye);
    if (d < bestDistance) bestDistance = d, best = o;
  }
  return best;
}

void IntroDemo::turnToward(engine::Vec3 point, float dt) {
  // Where LookAt would put the view, reached at the turning speed instead of at once.
  const float yaw = controller->yaw, pitch = controller->pitch;
  controller->LookAt(point);
  const float wantYaw = controller->yaw, wantPitch = controller->pitch;
  controller->yaw = stepToward(yaw, wantYaw, turnSpeed * dt);
  controller->pitch = stepToward(pitch, wantPitch, turnSpeed * dt);
}

void IntroDemo::update() {
  // Held up every frame: the mission puts the rifle away at its start, after this came up.
  if (gunView && !gunView->activeSelf()) gunView->setActive(true);
  if (!controller) return;
  const float dt = engine().time().deltaTime;
  clock_ += dt;
  engine::SceneObject* target = nearestTarget();
  if (!target) {
    controller->yaw += turnSpeed * 0.3f * dt;
    return;
  }
  // Aim a little above the feet, at the body.
  turnToward(target->transform().position() + engine::Vec3(0.0f, 0.6f, 0.0f), dt);
  if (!gunHolder) return;
  if (!zoomed_ && clock_ >= turnSeconds) {
    gunHolder->ZoomLevel(1.0f);
    zoomed_ = true;
  }
  if (!fired_ && clock_ >= turnSeconds + aimSeconds) {
    gunHolder->Fire();
    fired_ = true;
  }
  if (clock_ >= turnSeconds + aimSeconds + afterSeconds) {
    gunHolder->ZoomLevel(0.0f);
    clock_ = 0.0f;
    zoomed_ = fired_ = false;
  }
}

}  // namespace wildpath
