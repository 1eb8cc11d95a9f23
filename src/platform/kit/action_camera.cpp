/*
 * Runs a bullet camera as a state machine: Follow starts it, and update carries it through
 * following the bullet, lingering on the point where it ended and returning the time scale, then
 * back to idle. The steps fall through, so one frame can end the flight and begin the linger.
 * steerTime makes the eased changes to the time scale and remembers the last value it set, which
 * is how a change made elsewhere is noticed. Once that happens, steering stays off until a new
 * shot starts from idle.
 */
#include "platform/kit/action_camera.h"

#include <cmath>

#include "platform/kit/bullet.h"

namespace kit {

namespace {
// Closer than this to the target time scale counts as there.
constexpr float kSettled = 0.01f;
}  // namespace

void ActionCamera::describe(engine::ClassBuilder<ActionCamera>& c) {
  c.field("minDistance", &ActionCamera::minDistance, "shots at least this long get the bullet view");
  c.field("slowTimeScale", &ActionCamera::slowTimeScale, "time scale while following", 0.0f,
          engine::Time::kMaxTimeScale);
  c.field("ease", &ActionCamera::ease, "fraction of the time-scale gap closed each frame");
  c.field("leaveTimeScale", &ActionCamera::leaveTimeScale, "follow without touching the time scale");
  c.field("camera", &ActionCamera::camera, "camera that shows the bullet");
  c.field("followDistance", &ActionCamera::followDistance, "units behind the bullet");
  c.field("followHeight", &ActionCamera::followHeight, "units above the bullet");
  c.field("lingerTime", &ActionCamera::lingerTime, "unscaled seconds on the impact before handing back");
  c.op("Follow", &ActionCamera::Follow, "follow this bullet until it ends");
}

void ActionCamera::onCreate() {
  if (!camera) {
    std::vector<engine::Camera*> cams;
    object().getComponentsInChildren(cams, true);
    if (!cams.empty()) camera = cams.front();
  }
  showCamera(false);
}

void ActionCamera::showCamera(bool on) {
  if (camera) camera->setEnabled(on);
}

void ActionCamera::Follow(Bullet* bullet) {
  if (!bullet || bullet->finished() || !isActiveAndEnabled()) return;
  target_ = engine::WeakRef<Bullet>(bullet);
  lastPoint_ = bullet->transform().position();
  // A new bullet taken mid-shot keeps the steering as it stands, so a time scale the game has
  // claimed is not taken back. Starting lastSet_ from the current scale keeps the first steerTime
  // from mistaking it for someone else's change.
  if (state_ == State::Idle) {
    steering_ = !leaveTimeScale;
    lastSet_ = engine().time().timeScale;
  }
  state_ = State::Following;
  showCamera(true);
}

void ActionCamera::steerTime(float toward) {
  engine::Engine& e = engine();
  // Someone else set the time scale since our last frame: the game's choice wins.
  if (steering_ && std::abs(e.time().timeScale - lastSet_) > 1e-6f) steering_ = false;
  if (!steering_ || leaveTimeScale) return;
  float ts = e.time().timeScale;
  // From 1 toward 0.25 with an ease of 0.2, the first frame gives 0.85 and the second 0.73. The
  // gap shrinks without ever closing, hence the snap below.
  ts += (toward - ts) * ease;
  if (std::abs(toward - ts) < kSettled) ts = toward;
  e.setTimeScale(ts);
  // Read back from the engine, so the next comparison is with the value it really holds.
  lastSet_ = e.time().timeScale;
}

void ActionCamera::update() {
  if (state_ == State::Idle) return;
  engine::Engine& e = engine();

  if (state_ == State::Following) {
    Bullet* b = target_.get();
    if (b && !b->finished()) {
      const engine::Vec3 p = b->transform().position();
      // A bullet without velocity gives a zero direction, which puts the camera straight above it.
      const engine::Vec3 back = engine::normalizedOrZero(b->velocity);
      if (camera) {
        engine::Transform& ct = camera->transform();
        ct.setPosition(p - back * followDistance + engine::Vec3(0, followHeight, 0));
        ct.lookAt(p);
      }
      lastPoint_ = p;
      steerTime(slowTimeScale);
      return;
    }
    // If the bullet object is already gone, the position from the last followed frame stands.
    if (b) lastPoint_ = b->hit ? b->hitPoint : b->transform().position();
    target_ = {};
    state_ = State::Lingering;
    lingerLeft_ = lingerTime;
  }

  if (state_ == State::Lingering) {
    if (camera) camera->transform().lookAt(lastPoint_);
    // Unscaled, so the slow motion does not stretch the linger.
    lingerLeft_ -= e.time().unscaledDeltaTime;
    if (lingerLeft_ > 0.0f) {
      steerTime(slowTimeScale);
      return;
    }
    state_ = State::Returning;
    showCamera(false);
  }

  // Returning: ease back to normal speed, then let go.
  steerTime(1.0f);
  if (!steering_ || std::abs(e.time().timeScale - 1.0f) < kSettled) {
    if (steering_) e.setTimeScale(1.0f);
    steering_ = false;
    state_ = State::Idle;
  }
}

void ActionCamera::onDisable() {
  if (state_ == State::Idle) return;
  engine::Engine& e = engine();
  // No more updates will come to ease the scale, so it jumps to 1, but only if it is still the
  // value set here.
  if (steering_ && !leaveTimeScale && std::abs(e.time().timeScale - lastSet_) <= 1e-6f) e.setTimeScale(1.0f);
  steering_ = false;
  target_ = {};
  state_ = State::Idle;
  showCamera(false);
}

}  // namespace kit
