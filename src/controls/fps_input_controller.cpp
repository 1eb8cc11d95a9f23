#include "controls/fps_input_controller.h"

#include "platform/kit/character_motor.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"

namespace wildpath {

namespace {
// Look speed: pixels of drag times seconds of frame, to the controller's look units.
constexpr float kLookScale = 3.5f;
constexpr int kTargetFrameRate = 60;
}  // namespace

void FPSInputController::describe(engine::ClassBuilder<FPSInputController>& c) {
  c.field("gunHolder", &FPSInputController::gunHolder, "the kit's gun holder on this object");
  c.field("FPSmotor", &FPSInputController::FPSmotor, "the kit's first-person controller on this object");
  c.field("touchMove", &FPSInputController::touchMove, "virtual-stick area [x, y, width, height]");
  c.field("touchAim", &FPSInputController::touchAim, "drag area for looking [x, y, width, height]");
  c.field("touchShoot", &FPSInputController::touchShoot, "fire area [x, y, width, height]");
  c.field("touchZoom", &FPSInputController::touchZoom, "zoom area [x, y, width, height]");
  c.field("sliderZoom", &FPSInputController::sliderZoom, "the zoom slider");
  c.op("Shoot", &FPSInputController::Shoot, "fire the current rifle");
  c.op("HoldBreath", &FPSInputController::HoldBreath, "true steadies the scope, false lets it sway");
  c.op("SliderInput", &FPSInputController::SliderInput, "zoom to the slider's value");
}

void FPSInputController::onCreate() {
  if (auto* fps = getComponent<kit::FPSController>()) FPSmotor = fps;
  if (auto* holder = getComponent<kit::GunHolder>()) gunHolder = holder;
  motor_ = getComponent<kit::CharacterMotor>();
  if (!motor_) {
    std::vector<kit::CharacterMotor*> motors;
    object().getComponentsInChildren(motors, true);
    if (!motors.empty()) motor_ = motors.front();
  }
}

void FPSInputController::start() {
  if (FPSmotor) FPSmotor->swayTarget = 1.0f;
  engine::Engine& e = engine();
  e.time().targetFrameRate = kTargetFrameRate;
  const float w = static_cast<float>(e.input().screenWidth());
  const float h = static_cast<float>(e.input().screenHeight());
  touchMove = kit::TouchArea(0.0f, 0.0f, w / 1.2f, h);
  touchAim = kit::TouchArea(0.22f * w, 0.2f * h, 0.6f * w, 0.75f * h);
  touchShoot = kit::TouchArea(w - 200.0f, h - 200.0f, 200.0f, 200.0f);
  touchZoom = kit::TouchArea(w - 400.0f, h - 200.0f, 200.0f, 200.0f);
}

void FPSInputController::update() {
  engine::Engine& e = engine();
  const engine::Input& in = e.input();
  if (FPSmotor) {
    FPSmotor->swayTarget = 0.0f;
    FPSmotor->lookInput = touchAim.drag(in) * e.time().deltaTime * kLookScale;
    const engine::Vec2 stick = touchMove.direction(in);
    FPSmotor->Move(engine::Vec3(stick.x, 0.0f, stick.y));
  } else {
    // The areas keep their anchors up to date whether or not anything listens.
    touchAim.drag(in);
    touchMove.direction(in);
  }
  if (motor_) motor_->jump = in.getButton("Jump");
  if (gunHolder && touchShoot.press(in)) gunHolder->Fire();
  if (gunHolder && touchZoom.press(in)) {
    gunHolder->ZoomToggle();
    gunHolder->ZoomLevel(1.0f);
  }
}

void FPSInputController::onDisable() {
  // Input written by the last tick must not keep turning or moving the player while touch is off.
  if (FPSmotor) {
    FPSmotor->lookInput = engine::Vec2(0.0f);
    FPSmotor->moveInput = engine::Vec3(0.0f);
  }
  if (motor_) motor_->jump = false;
}

void FPSInputController::Shoot() {
  if (gunHolder) gunHolder->Fire();
}

void FPSInputController::HoldBreath(bool value) {
  if (FPSmotor) FPSmotor->swayTarget = value ? 0.0f : 1.0f;
}

void FPSInputController::SliderInput() {
  if (gunHolder && sliderZoom) gunHolder->ZoomLevel(sliderZoom->value);
}

}  // namespace wildpath
