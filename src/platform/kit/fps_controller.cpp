/*
 * Turns look and move input into a body rotation, a camera rotation and a position in the parent's
 * space. An update takes the look first, then walks along the new yaw, spends or restores breath,
 * eases the sway and finally writes the rotations. Yaw and pitch hold the steady view; sway is
 * added only when a rotation or an aim direction is built from them, so it never builds up in the
 * view itself.
 */
#include "platform/kit/fps_controller.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
engine::Quat parentRotation(const engine::SceneObject& o) {
  return o.parent() ? o.parent()->transform().rotation() : engine::identityRotation();
}
}  // namespace

void FPSController::describe(engine::ClassBuilder<FPSController>& c) {
  c.field("lookInput", &FPSController::lookInput, "look input of this frame (x right, y down)");
  c.field("sensitivity", &FPSController::sensitivity, "degrees per unit of sideways look input");
  c.field("sensitivityY", &FPSController::sensitivityY, "degrees per unit of up-and-down look input; negative inverts");
  c.field("yaw", &FPSController::yaw, "view yaw in degrees, relative to the vehicle");
  c.field("pitch", &FPSController::pitch, "view pitch in degrees, positive down");
  c.field("minPitch", &FPSController::minPitch, "lowest pitch (looking up)");
  c.field("maxPitch", &FPSController::maxPitch, "highest pitch (looking down)");
  c.field("moveInput", &FPSController::moveInput, "move input (x sideways, y up, z forward)");
  c.field("moveSpeed", &FPSController::moveSpeed, "units per second at full move input");
  c.field("moveMin", &FPSController::moveMin, "lowest x and z moving reaches, in the parent's space");
  c.field("moveMax", &FPSController::moveMax, "highest x and z moving reaches, in the parent's space");
  c.field("swayTarget", &FPSController::swayTarget, "scope sway wanted: 0 steady, 1 full");
  c.field("sway", &FPSController::sway, "actual scope sway, eased toward swayTarget");
  c.field("swayEase", &FPSController::swayEase, "fraction of the sway gap closed per second");
  c.field("swayAmount", &FPSController::swayAmount, "aim offset at full sway, degrees (the gun holder's scope)");
  c.field("breathHold", &FPSController::breathHold, "seconds a full breath can be held");
  c.field("breathRecover", &FPSController::breathRecover, "seconds for the breath to come back");
  c.field("breath", &FPSController::breath, "breath left to hold, 0 to 1");
  c.field("cameraObject", &FPSController::cameraObject, "the camera child that pitches");
  c.op("Look", &FPSController::Look, "set this frame's look input");
  c.op("Move", &FPSController::Move, "set the move input");
  c.op("LookAt", &FPSController::LookAt, "turn the view onto a world point");
}

void FPSController::onCreate() {
  // A camera object that is already set is kept, and the rotation is then left as it is until the
  // first update or LookAt.
  if (cameraObject) return;
  std::vector<engine::Camera*> cams;
  object().getComponentsInChildren(cams, true);
  for (engine::Camera* cam : cams)
    if (&cam->object() != &object()) {
      cameraObject = &cam->object();
      break;
    }
  applyRotation();
}

engine::Vec2 FPSController::swayOffset() const {
  // Two slow sines at unrelated rates: the reticle wanders in a loop that never quite repeats.
  const float t = static_cast<float>(engine().time().time);
  // An amount of 0.4 at full sway moves the aim up to 0.4 degrees sideways and 0.28 up or down.
  const float amp = swayAmount * std::clamp(sway, 0.0f, 1.0f);
  return {std::sin(t * 1.3f) * amp, std::sin(t * 1.9f + 0.7f) * amp * 0.7f};
}

engine::Vec3 FPSController::aimDirection() const {
  const engine::Vec2 s = swayOffset();
  // Yaw and pitch are relative to the parent, so its rotation goes on last to bring the direction
  // into world space.
  return parentRotation(object()) * engine::yawPitch(yaw + s.x, pitch + s.y) * engine::Vec3(0, 0, 1);
}

engine::Vec3 FPSController::eyePosition() const {
  return cameraObject ? cameraObject->transform().position() : transform().position();
}

void FPSController::LookAt(engine::Vec3 worldPoint) {
  const engine::Vec3 local = glm::inverse(parentRotation(object())) * (worldPoint - eyePosition());
  const float flat = std::sqrt(local.x * local.x + local.z * local.z);
  // A point at the eye gives no direction, so the view stays as it was.
  if (flat < 1e-6f && std::abs(local.y) < 1e-6f) return;
  yaw = glm::degrees(std::atan2(local.x, local.z));
  // Pitch is positive downward, hence the minus: a point 10 ahead and 10 up gives -45.
  pitch = std::clamp(-glm::degrees(std::atan2(local.y, flat)), minPitch, maxPitch);
  applyRotation();
}

void FPSController::applyRotation() {
  const engine::Vec2 s = swayOffset();
  // With a separate camera the sideways sway goes to the camera alone, so the body doesn't wobble
  // with the scope. Without one, a single object has to carry yaw, pitch and sway together.
  if (cameraObject && cameraObject != &object()) {
    transform().setLocalRotation(engine::yawPitch(yaw, 0.0f));
    cameraObject->transform().setLocalRotation(engine::yawPitch(s.x, pitch + s.y));
  } else {
    transform().setLocalRotation(engine::yawPitch(yaw + s.x, pitch + s.y));
  }
}

void FPSController::updateBreath(float dt) {
  if (swayTarget < 1.0f) {
    // The floor of 0.01 keeps a zero breathHold from dividing by zero. With 4 seconds, a frame of
    // 0.02 costs 0.005 of the breath.
    breath = std::max(0.0f, breath - dt / std::max(breathHold, 0.01f));
    // Out of breath: the hunter has to breathe, and the scope sways again.
    if (breath <= 0.0f) swayTarget = 1.0f;
  } else {
    breath = std::min(1.0f, breath + dt / std::max(breathRecover, 0.01f));
  }
}

void FPSController::update() {
  const float dt = engine().time().deltaTime;

  // Look input is an amount for the frame, not a rate, so dt plays no part and the view still
  // turns while time is frozen.
  yaw += lookInput.x * sensitivity;
  pitch = std::clamp(pitch + lookInput.y * sensitivityY, minPitch, maxPitch);
  // Keep yaw in (-180, 180] so it never grows without bound on a long turn.
  if (yaw > 180.0f || yaw <= -180.0f) yaw = yaw - 360.0f * std::ceil((yaw - 180.0f) / 360.0f);

  engine::Vec3 move = moveInput;
  // Only input longer than 1 is shortened: a diagonal is no faster than straight ahead, while a
  // half-pushed stick still walks at half speed.
  if (glm::length(move) > 1.0f) move = glm::normalize(move);
  engine::Vec3 p = transform().localPosition;
  p += engine::yawPitch(yaw, 0.0f) * move * (moveSpeed * dt);
  // A player walks about the bed, never off it.
  p.x = std::clamp(p.x, moveMin.x, moveMax.x);
  // The limits are two-component vectors, so their y holds the z bound.
  p.z = std::clamp(p.z, moveMin.y, moveMax.y);
  transform().setLocalPosition(p);

  // Breath comes before the easing, so a target reset by running out already counts in this frame.
  updateBreath(dt);
  // The clamp stops an overshoot on a long frame: 4 per second over 0.3 seconds would be 1.2 of
  // the gap, and becomes exactly the whole of it.
  sway += (swayTarget - sway) * std::clamp(swayEase * dt, 0.0f, 1.0f);

  applyRotation();
}

}  // namespace kit
