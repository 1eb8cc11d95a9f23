/*
 * Carries a set of rifles, keeps one of them current, and connects it to the camera and the
 * first-person controller. Creation fills in the references left unset, prepares each rifle and
 * then selects one by the stored preference. Firing takes its line from the controller, so sway
 * moves the shots as well as the view. Zoom calls only change the rifle's own state, and
 * applyScope carries that to the field of view and the sway.
 */
#include "platform/kit/gun_holder.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/action_camera.h"
#include "platform/kit/bullet.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/hit_receiver.h"

namespace kit {

namespace {
// Rifles on o and below it whose objects are switched on. This runs in the holder's creation,
// before the children themselves are marked active, so it reads each object's own flag.
void collectActiveRifles(engine::SceneObject& o, std::vector<Rifle*>& out) {
  // An object that is switched off hides its whole subtree from the search.
  if (!o.activeSelf()) return;
  for (const auto& c : o.components())
    if (auto* r = dynamic_cast<Rifle*>(c.get()); r && !r->destroyed_) out.push_back(r);
  for (engine::SceneObject* ch : o.children()) collectActiveRifles(*ch, out);
}
}  // namespace

void GunHolder::describe(engine::ClassBuilder<GunHolder>& c) {
  c.field("guns", &GunHolder::guns, "the rifles, in store order");
  c.field("currentIndex", &GunHolder::currentIndex, "index of the current rifle, -1 for none");
  c.field("camera", &GunHolder::camera, "the player's camera");
  c.field("equipKey", &GunHolder::equipKey, "preference naming the rifle to carry");
  c.field("controller", &GunHolder::controller, "first-person controller that aims the shots");
  c.field("actionCamera", &GunHolder::actionCamera, "camera that follows long shots");
  c.op("Fire", &GunHolder::Fire, "fire the current rifle if it is ready");
  c.op("ZoomToggle", &GunHolder::ZoomToggle, "flip the current rifle's scope in or out");
  c.op("ZoomLevel", &GunHolder::ZoomLevel, "zoom in at level floor(v), or out for v <= 0");
  c.op("SwitchGun", &GunHolder::SwitchGun, "make rifle n current");
}

void GunHolder::onCreate() {
  if (!controller) controller = getComponent<FPSController>();
  if (!camera) {
    std::vector<engine::Camera*> cams;
    object().getComponentsInChildren(cams, true);
    if (!cams.empty()) camera = cams.front();
  }
  if (guns.empty()) collectActiveRifles(object(), guns);
  // The shooter's own collider (a character controller, say) never stops its bullets.
  engine::Collider* own = getComponent<engine::Collider>();
  for (Rifle* r : guns) {
    if (!r) continue;
    r->normalCamera = camera;
    // The normal field of view must be read before SwitchGun below, which overwrites the camera's
    // value with the rifle's.
    if (camera) r->normalFOV = camera->fieldOfView;
    if (!r->shooterCollider) r->shooterCollider = own;
  }
  SwitchGun(engine().prefs().getInt(equipKey));
}

void GunHolder::SwitchGun(int n) {
  // With the camera disabled the switch is ignored and the current rifle stays.
  if (camera && !camera->enabled()) return;
  for (Rifle* r : guns)
    if (r && &r->object() != &object()) r->object().setActive(false);
  current_ = nullptr;
  currentIndex = -1;
  // An index outside the list, or an empty slot, leaves no current rifle and the others put away.
  if (n < 0 || n >= static_cast<int>(guns.size()) || !guns[static_cast<size_t>(n)]) return;
  currentIndex = n;
  current_ = guns[static_cast<size_t>(n)];
  current_->object().setActive(true);
  applyScope();
}

Rifle* GunHolder::usableRifle() const { return current_ && current_->isActiveAndEnabled() ? current_ : nullptr; }

void GunHolder::applyScope() {
  if (camera && current_) camera->fieldOfView = current_->currentFOV();
  // The rifle sways in the scope only; without it the aim is steady.
  if (controller) {
    const Rifle* r = usableRifle();
    controller->swayAmount = r && r->zoomed ? r->swayDegrees() : 0.0f;
  }
}

void GunHolder::Fire() {
  Rifle* r = usableRifle();
  if (!r) return;
  engine::Vec3 origin = transform().position();
  engine::Vec3 dir = transform().forward();
  // The controller comes first because its direction includes sway; the camera and then the
  // holder's own transform stand in when it is missing.
  if (controller) {
    origin = controller->eyePosition();
    dir = controller->aimDirection();
  } else if (camera) {
    origin = camera->transform().position();
    dir = camera->transform().forward();
  }
  Bullet* bullet = r->fire(origin, dir);
  // No bullet means no shot, so there is nothing for the action camera to follow.
  if (!bullet) return;

  // A shot at a target far enough away gets the bullet view.
  ActionCamera* ac = actionCamera ? actionCamera : engine().findObjectOfType<ActionCamera>();
  if (!ac || !ac->isActiveAndEnabled()) return;
  // Speed times life is how far the bullet could fly in a straight line: 100 units per second for
  // 3 seconds gives 300. The ray ignores the drop, so it tells what was aimed at, not what will be
  // struck.
  const float range = r->bulletSpeed * r->bulletLife;
  auto aimHit = engine().physics().raycast(origin, dir, range, r->shooterCollider);
  if (aimHit && aimHit->distance >= ac->minDistance && aimHit->collider && findHitReceiver(*aimHit->collider))
    ac->Follow(bullet);
}

void GunHolder::ZoomToggle() {
  Rifle* r = usableRifle();
  if (!r) return;
  r->zoomed = !r->zoomed;
  applyScope();
}

void GunHolder::ZoomLevel(float v) {
  Rifle* r = usableRifle();
  if (!r || r->zoomLevel < 0 || r->zoomLevel >= static_cast<int>(r->zoomFOVs.size())) return;
  if (v > 0.0f) {
    r->zoomed = true;
    // Far beyond any list, but clear of the int range.
    r->zoomLevel = static_cast<int>(std::floor(std::min(v, 1.0e6f)));
  } else {
    r->zoomed = false;
  }
  applyScope();
}

// Applying it each frame picks up a zoom changed on the rifle directly, and steadies the aim once
// the rifle is switched off.
void GunHolder::update() { applyScope(); }

}  // namespace kit
