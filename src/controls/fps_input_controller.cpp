#include "controls/fps_input_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/kit/character_motor.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "state/settings.h"

namespace wildpath {

namespace {
// Look speed: reference pixels of drag times seconds of frame, to the controller's look units.
constexpr float kLookScale = 3.5f;
// The frame time the look is measured at. The drag itself grows with the frame time (its anchor
// trails the finger by a frame), so it is not multiplied by the frame time again: the same swipe
// turns the same at any frame rate, and at 60 frames a second as it always has.
constexpr float kReferenceFrame = 1.0f / 60.0f;
// Screen lines of the reference: a drag is counted in these, so a dense phone screen turns as a
// plain one for the same distance under the finger.
constexpr float kReferenceLines = 1080.0f;
constexpr int kTargetFrameRate = 60;
// Side of the fire and zoom squares in the top-right corner, reference pixels.
constexpr float kCornerSquare = 200.0f;
// The zoom slider reads as a zoom level: 0 is out, [k, k + 1) zooms in at level k. Its top stops
// this far below the count of levels, on the last level and never on the one past it.
constexpr float kBelowNextLevel = 0.01f;

// The zoom state a slider value stands for: -1 out, else the zoom level.
int zoomBand(float value) { return value <= 0.0f ? -1 : static_cast<int>(std::floor(value)); }
// Where the slider shows a zoom state: 0 out, else the top of the level's band, so the levels
// share the slider evenly and the last one sits at its top.
float bandValue(int band) { return band < 0 ? 0.0f : static_cast<float>(band + 1) - kBelowNextLevel; }
int zoomLevels(const kit::GunHolder* holder) {
  const kit::Rifle* rifle = holder ? holder->current() : nullptr;
  return rifle ? static_cast<int>(rifle->zoomFOVs.size()) : 0;
}
}  // namespace

void FPSInputController::describe(engine::ClassBuilder<FPSInputController>& c) {
  c.field("gunHolder", &FPSInputController::gunHolder, "the kit's gun holder on this object");
  c.field("FPSmotor", &FPSInputController::FPSmotor, "the kit's first-person controller on this object");
  c.field("touchMove", &FPSInputController::touchMove, "virtual-stick area [x, y, width, height]");
  c.field("touchAim", &FPSInputController::touchAim, "drag area for looking [x, y, width, height]");
  c.field("touchShoot", &FPSInputController::touchShoot, "fire area [x, y, width, height]");
  c.field("touchZoom", &FPSInputController::touchZoom, "zoom area [x, y, width, height]");
  c.field("sliderZoom", &FPSInputController::sliderZoom, "the zoom slider");
  c.field("fireButton", &FPSInputController::fireButton, "the HUD's fire square, laid out over the fire area");
  c.field("zoomButton", &FPSInputController::zoomButton, "the HUD's zoom square, laid out over the zoom area");
  c.op("Shoot", &FPSInputController::Shoot, "fire the current rifle");
  c.op("HoldBreath", &FPSInputController::HoldBreath, "true steadies the scope, false lets it sway");
  c.op("SliderInput", &FPSInputController::SliderInput, "zoom to the slider's value");
  c.op("ZoomStep", &FPSInputController::ZoomStep, "move the zoom slider by whole zoom levels");
  c.op("GyroYaw", &FPSInputController::GyroYaw, "the phone turned this many degrees right: the gyro aim");
  c.op("GyroPitch", &FPSInputController::GyroPitch, "the phone turned this many degrees down: the gyro aim");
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
  areaWidth_ = -1;
  followScreen();
  keepSliderInStep();
}

void FPSInputController::followScreen() {
  engine::Engine& e = engine();
  const int w = e.input().screenWidth(), h = e.input().screenHeight();
  if (e.prefs().writeCount() != readAt_) {
    size_ = settings::read(e.prefs(), e.log(), settings::TouchSize);
    left_ = settings::read(e.prefs(), e.log(), settings::LeftHanded) != 0;
    zoomedSensitivity_ = settings::read(e.prefs(), e.log(), settings::LookZoomed);
    gyroAim_ = settings::read(e.prefs(), e.log(), settings::GyroAim);
    gyroSensitivity_ = settings::read(e.prefs(), e.log(), settings::GyroSensitivity);
    readAt_ = e.prefs().writeCount();
  }
  if (w != areaWidth_ || h != areaHeight_ || size_ != areaSize_ || left_ != areaLeft_) buildAreas(w, h, size_, left_);
}

void FPSInputController::buildAreas(int width, int height, int sizePercent, bool leftHanded) {
  areaWidth_ = width;
  areaHeight_ = height;
  areaSize_ = sizePercent;
  areaLeft_ = leftHanded;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Fire in the top corner of the firing hand's side, zoom beside it toward the middle.
  const float side = kCornerSquare * static_cast<float>(sizePercent) / 100.0f;
  engine::RectLayout fire;
  fire.anchor = fire.pivot = {leftHanded ? 0.0f : 1.0f, 1.0f};
  fire.offset = engine::Vec2(0.0f);
  fire.size = {side, side};
  engine::RectLayout zoom = fire;
  zoom.offset.x = leftHanded ? side : -side;
  const engine::ScreenRect screen{{0.0f, 0.0f}, {w, h}};
  const float scale = engine::referenceScale(width, height);
  auto area = [](const engine::ScreenRect& r) {
    return kit::TouchArea(r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y);
  };
  touchShoot = area(engine::placeRect(fire, screen, scale));
  touchZoom = area(engine::placeRect(zoom, screen, scale));
  for (auto [button, layout] : {std::pair{fireButton, &fire}, {zoomButton, &zoom}})
    if (auto* placed = button ? button->getComponent<engine::RectLayout>() : nullptr) {
      placed->anchor = layout->anchor;
      placed->pivot = layout->pivot;
      placed->offset = layout->offset;
      placed->size = layout->size;
      placed->fill = false;
    }
  const float moveWidth = w / 1.2f;
  touchMove = kit::TouchArea(leftHanded ? w - moveWidth : 0.0f, 0.0f, moveWidth, h);
  // Larger squares would reach into the aim area: it then ends short of the zoom square's middle,
  // so a press there zooms and never turns the view.
  float aimX = (leftHanded ? 0.18f : 0.22f) * w, aimWidth = 0.6f * w;
  const float clear = touchZoom.x() + touchZoom.width() * (leftHanded ? 0.6f : 0.4f);
  if (!leftHanded && aimX + aimWidth > clear) aimWidth = clear - aimX;
  if (leftHanded && aimX < clear) {
    aimWidth -= clear - aimX;
    aimX = clear;
  }
  touchAim = kit::TouchArea(aimX, 0.2f * h, aimWidth, 0.75f * h);
}

// The slider spans the current rifle's levels and shows its zoom state, so that pulling it to 0
// after the zoom area zoomed in does zoom out. A value already on the rifle's level stays put.
void FPSInputController::keepSliderInStep() {
  if (!sliderZoom) return;
  const int levels = zoomLevels(gunHolder);
  const kit::Rifle* rifle = gunHolder ? gunHolder->current() : nullptr;
  const int shown = rifle && rifle->zoomed ? std::clamp(rifle->zoomLevel, 0, std::max(levels - 1, 0)) : -1;
  sliderZoom->minValue = 0.0f;
  sliderZoom->maxValue = levels > 0 ? static_cast<float>(levels) - kBelowNextLevel : 0.0f;
  const float value = zoomBand(sliderZoom->value) == shown ? sliderZoom->value : bandValue(shown);
  sliderZoom->value = std::clamp(value, 0.0f, sliderZoom->maxValue);
}

void FPSInputController::update() {
  engine::Engine& e = engine();
  const engine::Input& in = e.input();
  followScreen();
  if (FPSmotor) {
    // The factors in lookPerPixel()'s order: a factor of 1 leaves the product's bits as they were.
    FPSmotor->lookInput = touchAim.drag(in) * referenceLines() * lookStep() * kLookScale * zoomedLook();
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
  keepSliderInStep();
}

float FPSInputController::lookPerPixel() const { return referenceLines() * lookStep() * kLookScale * zoomedLook(); }

float FPSInputController::referenceLines() const {
  return kReferenceLines / static_cast<float>(std::max(engine().input().screenHeight(), 1));
}

// Slow motion slows the look with the world; a frozen game does not turn.
float FPSInputController::lookStep() const { return kReferenceFrame * engine().time().timeScale; }

// In the scope a drag turns by the field of view: at 8 degrees 8/60 of what it turns at 60, so
// the same finger movement crosses the same share of the picture. The zoomed setting on top.
float FPSInputController::zoomedLook() const {
  const kit::Rifle* rifle = gunHolder ? gunHolder->current() : nullptr;
  if (!rifle || !rifle->zoomed || rifle->normalFOV <= 0.0f) return 1.0f;
  return rifle->currentFOV() / rifle->normalFOV * static_cast<float>(zoomedSensitivity_) / 100.0f;
}

// The gyro turns the view as far as the phone turns, times its setting, whatever the zoom: the
// scope stays on what the rifle would point at.
float FPSInputController::gyroShare() const {
  if (!FPSmotor || !isActiveAndEnabled() || gyroAim_ == 0) return 0.0f;
  const kit::Rifle* rifle = gunHolder ? gunHolder->current() : nullptr;
  if (gyroAim_ == 1 && !(rifle && rifle->zoomed)) return 0.0f;
  return static_cast<float>(gyroSensitivity_) / 100.0f;
}

void FPSInputController::GyroYaw(float degrees) {
  if (const float share = gyroShare(); share > 0.0f) FPSmotor->yaw += degrees * share;
}

void FPSInputController::GyroPitch(float degrees) {
  if (const float share = gyroShare(); share > 0.0f)
    FPSmotor->pitch = std::clamp(FPSmotor->pitch + degrees * share, FPSmotor->minPitch, FPSmotor->maxPitch);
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

void FPSInputController::ZoomStep(int steps) {
  if (!sliderZoom || steps == 0) return;
  keepSliderInStep();
  // Summed wide: a step of INT_MIN from zoomed out (band -1) is no int.
  const auto band = static_cast<int>(std::clamp<long long>(static_cast<long long>(zoomBand(sliderZoom->value)) + steps,
                                                           -1, zoomLevels(gunHolder) - 1));
  // As a finger would drag it: the slider's binding does the zooming.
  sliderZoom->slide(bandValue(band));
}

}  // namespace wildpath
