/*
 * Steers by feedback: each call of touches() compares the view with the point to hit and answers
 * with finger events that close part of the gap. The target is chosen by pickTarget(), kept as a
 * weak reference and two zone colliders, and chosen again when it dies, goes inactive or has been
 * held long enough. aiming_ and firing_ remember which fingers are down between calls, so a press
 * can be matched by its lift. The countdown, the settling count and the velocity estimate advance
 * per call, so touches() belongs in the loop once a frame.
 */
#include "app/tools/hunter_bot.h"

#include <algorithm>
#include <cmath>

#include "controls/fps_input_controller.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "wildlife/damage_manager.h"

namespace wildpath {

namespace {

constexpr int kAimFinger = 1;
constexpr int kFireFinger = 2;
constexpr float kMaxRange = 170.0f;
constexpr float kLookGain = 0.6f;  // share of the aim error closed each frame
// With a gain of 0.6, an error of 10 degrees turns the view by 6, and errors beyond 20 are held at
// 12.
constexpr float kMaxTurn = 12.0f;  // degrees a frame

// Brings an angle into (-180, 180], so that the turn takes the short way round: 350 becomes -10.
float wrapDegrees(float d) {
  while (d > 180.0f) d -= 360.0f;
  while (d <= -180.0f) d += 360.0f;
  return d;
}

engine::Quat parentRotation(const engine::SceneObject& o) {
  return o.parent() ? o.parent()->transform().rotation() : engine::identityRotation();
}

// An inactive zone counts as missing, so callers fall back to the other one.
engine::Collider* zoneCollider(engine::SceneObject& root, const char* name) {
  engine::SceneObject* zone = root.child(name);
  return zone && zone->activeInHierarchy() ? zone->getComponent<engine::Collider>() : nullptr;
}

// Colliders may sit on descendants of the animal, hence the walk up the parents.
bool belongsTo(const engine::SceneObject* o, const engine::SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

HunterBot::HunterBot(engine::Engine& engine) : engine_(engine) {}

// Looks the components up on each call instead of trusting pointers from an earlier scene. On
// false, controller_ and input_ may be stale or null and must not be used.
bool HunterBot::findPlayer() {
  engine::SceneObject* player = engine_.find("Player");
  if (!player) return false;
  controller_ = player->getComponent<kit::FPSController>();
  input_ = player->getComponent<FPSInputController>();
  return controller_ && input_;
}

// The ray runs one unit past the point, and a hit on any part of the target counts. No hit at all
// means not visible.
bool HunterBot::visible(const Target& t, engine::Vec3 point) const {
  engine::Vec3 eye = controller_->eyePosition();
  engine::Vec3 d = point - eye;
  float len = glm::length(d);
  if (len < 1e-3f) return true;
  auto hit = engine_.physics().raycast(eye, d / len, len + 1.0f);
  return hit && hit->collider && belongsTo(&hit->collider->object(), t.root);
}

engine::Vec3 HunterBot::centre(const Target& t) {
  engine::Collider* c = t.head ? t.head : t.body;
  return c ? c->bounds().center() : t.root->transform().position();
}

// Drop is half g times flight time squared: at 100 units and the default speed of 500, the flight
// takes 0.2 s and the point rises by about 0.2.
engine::Vec3 HunterBot::aimPoint(const Target& t, float distance, const kit::Rifle* rifle) {
  float speed = rifle ? rifle->bulletSpeed : 500.0f;
  float flight = distance / std::max(speed, 1.0f);
  float g = rifle ? rifle->bulletGravity : 9.81f;
  return centre(t) + engine::Vec3(0.0f, 0.5f * g * flight * flight, 0.0f);
}

bool HunterBot::pickTarget() {
  target_ = {};
  targetHead_ = targetBody_ = nullptr;
  engine::Vec3 eye = controller_->eyePosition();
  engine::Vec3 aim = controller_->aimDirection();
  float best = 1e9f;
  for (DamageManager* dm : engine_.findObjectsOfType<DamageManager>()) {
    if (dm->hp <= 0) continue;
    Target t{&dm->object(), zoneCollider(dm->object(), "Head"), zoneCollider(dm->object(), "Body")};
    engine::Vec3 p = centre(t);
    float dist = glm::length(p - eye);
    if (dist > kMaxRange || dist < 2.0f) continue;
    // A hidden head is dropped here, so centre() later aims at the body; the distance and angle
    // below still use the point taken before.
    if (t.head && !visible(t, t.head->bounds().center())) t.head = nullptr;
    if (!t.head && (!t.body || !visible(t, t.body->bounds().center()))) continue;
    float angle = glm::degrees(std::acos(std::clamp(glm::dot(aim, (p - eye) / dist), -1.0f, 1.0f)));
    // Lowest score wins, a degree off the aim weighing as much as 1.5 units of range: 60 away at
    // 10 degrees (75) beats 40 away at 30 degrees (85).
    float score = dist + angle * 1.5f;
    if (score < best) {
      best = score;
      target_ = engine::WeakRef<engine::SceneObject>(t.root);
      targetHead_ = t.head;
      targetBody_ = t.body;
    }
  }
  // Starts the velocity estimate afresh; otherwise the gap between the old and new animals would
  // read as speed.
  if (auto* t = target_.get()) lastPos_ = t->transform().position();
  return static_cast<bool>(target_);
}

std::vector<engine::Touch> HunterBot::touches() {
  std::vector<engine::Touch> out;
  const float W = static_cast<float>(engine_.input().screenWidth());
  const float H = static_cast<float>(engine_.input().screenHeight());
  const engine::Vec2 aimCentre(0.52f * W, 0.575f * H);

  auto releaseAim = [&] {
    if (aiming_) out.push_back({kAimFinger, aimCentre, engine::TouchPhase::Ended});
    aiming_ = false;
  };
  // Comes before every early return, so a tap lasts one call even if the controls vanish
  // meanwhile.
  if (firing_) {
    out.push_back({kFireFinger, firePoint_, engine::TouchPhase::Ended});
    firing_ = false;
  }
  if (!findPlayer() || !input_->isActiveAndEnabled()) {
    releaseAim();
    return out;
  }
  const float dt = engine_.time().unscaledDeltaTime * engine_.time().timeScale;
  // With time stopped, leave the target, the counters and the aim finger as they are.
  if (dt <= 0.0f) return out;

  engine::SceneObject* root = target_.get();
  bool alive = root && root->activeInHierarchy();
  if (alive)
    if (auto* dm = root->getComponent<DamageManager>(); !dm || dm->hp <= 0) alive = false;
  // The countdown runs only while the target lives; without one, a search is made on every call.
  if (!alive || --retarget_ <= 0) {
    pickTarget();
    retarget_ = 90;
    settle_ = 0;
    root = target_.get();
  }
  if (!root) {
    releaseAim();
    return out;
  }
  Target t{root, targetHead_ && targetHead_->isActiveAndEnabled() ? targetHead_ : nullptr,
           targetBody_ && targetBody_->isActiveAndEnabled() ? targetBody_ : nullptr};

  // Lead a moving target by the bullet's flight time.
  engine::Vec3 eye = controller_->eyePosition();
  engine::Vec3 pos = root->transform().position();
  engine::Vec3 velocity = (pos - lastPos_) / std::max(dt, 1e-4f);
  lastPos_ = pos;
  auto* holder = controller_->getComponent<kit::GunHolder>();
  kit::Rifle* rifle = holder ? holder->current() : nullptr;
  // The drop needs a range and the range needs a point, so a first point with next to no drop
  // supplies it.
  float dist = glm::length(aimPoint(t, 1.0f, rifle) - eye);
  float speed = rifle ? rifle->bulletSpeed : 500.0f;
  engine::Vec3 point = aimPoint(t, dist, rifle) + velocity * (dist / std::max(speed, 1.0f) + 2.0f * dt);

  engine::Vec3 local = glm::inverse(parentRotation(controller_->object())) * (point - eye);
  float flat = std::sqrt(local.x * local.x + local.z * local.z);
  float wantYaw = glm::degrees(std::atan2(local.x, local.z));
  float wantPitch = -glm::degrees(std::atan2(local.y, flat));
  engine::Vec2 sway = controller_->swayOffset();
  // Sway comes off the wanted angles because it adds to the view. Only yaw needs wrapping: pitch
  // stays within 90 degrees either way, as flat is never negative.
  float errYaw = wrapDegrees(wantYaw - sway.x - controller_->yaw);
  float errPitch = wantPitch - sway.y - controller_->pitch;

  // Turn: the drag needed for this frame's share of the error.
  float sy = controller_->sensitivityY;
  const float look = input_->lookPerPixel();
  // The floors of 0.05 keep the division below finite, and copysign preserves an inverted vertical
  // axis.
  engine::Vec2 perPixel(look * std::max(controller_->sensitivity, 0.05f),
                        look * std::copysign(std::max(std::abs(sy), 0.05f), sy));
  engine::Vec2 turn(std::clamp(errYaw * kLookGain, -kMaxTurn, kMaxTurn),
                    std::clamp(errPitch * kLookGain, -kMaxTurn, kMaxTurn));
  engine::Vec2 drag = turn / perPixel;
  // The first touch only sets the finger down; turning starts on a later call, measured from the
  // anchor.
  if (!aiming_) {
    out.push_back({kAimFinger, aimCentre, engine::TouchPhase::Began});
    aiming_ = true;
  } else {
    engine::Vec2 anchor = input_->touchAim.anchor();
    engine::Vec2 p = anchor + drag;
    // The anchor's y runs opposite to the touch's.
    engine::Vec2 screen(p.x, H - p.y);
    const kit::TouchArea& area = input_->touchAim;
    bool inside = screen.x > area.x() + 2 && screen.x < area.x() + area.width() - 2 && screen.y > area.y() + 2 &&
                  screen.y < area.y() + area.height() - 2;
    if (inside) {
      bool still = glm::length(drag) < 1e-3f;
      out.push_back({kAimFinger, screen, still ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved});
    } else {
      // Out of room: lift the finger and put it down again in the middle next frame.
      out.push_back({kAimFinger, aimCentre, engine::TouchPhase::Ended});
      aiming_ = false;
    }
  }

  // Fire once the sight has settled on the zone.
  engine::Collider* zone = t.head ? t.head : t.body;
  float radius = zone ? std::max(0.15f, 0.5f * glm::length(zone->bounds().max - zone->bounds().min) * 0.45f) : 0.3f;
  // The permitted error shrinks with range: a radius of 0.225 at 50 units allows about 0.15
  // degrees.
  float tolerance = glm::degrees(std::atan2(radius * 0.6f, std::max(dist, 1.0f)));
  bool onTarget = std::abs(errYaw) < tolerance && std::abs(errPitch) < tolerance;
  settle_ = onTarget ? settle_ + 1 : 0;
  // Two settled frames in a row are needed, and the ray is cast last, once the cheaper tests pass.
  if (settle_ >= 2 && rifle && rifle->ready() && rifle->magazine > 0 &&
      visible(t, zone ? zone->bounds().center() : pos)) {
    // The middle of the fire area, wherever the screen puts it; it lifts there in the next frame.
    const kit::TouchArea& fire = input_->touchShoot;
    firePoint_ = {fire.x() + 0.5f * fire.width(), fire.y() + 0.5f * fire.height()};
    out.push_back({kFireFinger, firePoint_, engine::TouchPhase::Began});
    firing_ = true;
    settle_ = 0;
  }
  return out;
}

}  // namespace wildpath
