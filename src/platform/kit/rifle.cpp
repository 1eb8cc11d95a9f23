/*
 * Decides when a shot may leave, builds and fills its bullet, and runs the bolt and reload timers.
 * fire and reload only start a timer by storing its end time; update completes it, plays the
 * closing sound and, for a reload, moves the rounds. Rounds therefore arrive only when update
 * runs. update also starts a reload by itself on an empty magazine and writes the zoom's field of
 * view to the camera.
 */
#include "platform/kit/rifle.h"

#include <algorithm>

#include "platform/kit/bullet.h"
#include "platform/kit/effect_events.h"

namespace kit {

namespace {
// The sound switch, read by key: the kit sits below the game's state module.
constexpr const char* kSoundKey = "Sound";
// Timers compare scaled times summed from float frame steps; this absorbs their rounding.
constexpr double kEpsilon = 1e-5;
// Sway degrees per kilogram of a rifle with no stability at all; even the steadiest keeps a tenth.
constexpr float kSwayPerKilogram = 0.12f;
constexpr float kLeastUnsteadiness = 0.1f;
}  // namespace

void Rifle::describe(engine::ClassBuilder<Rifle>& c) {
  c.field("displayName", &Rifle::displayName, "name shown for the rifle");
  c.field("magazine", &Rifle::magazine, "bullets loaded and ready to fire");
  c.field("reserve", &Rifle::reserve, "bullets left to load");
  c.field("magazineSize", &Rifle::magazineSize, "bullets a full magazine holds");
  c.field("damage", &Rifle::damage, "damage each bullet carries");
  c.field("fireRate", &Rifle::fireRate, "least seconds between two shots");
  c.field("boltTime", &Rifle::boltTime, "seconds the bolt takes after a shot");
  c.field("zoomFOVs", &Rifle::zoomFOVs, "field of view of each zoom level, level 0 first");
  c.field("zoomed", &Rifle::zoomed, "looking through the scope");
  c.field("zoomLevel", &Rifle::zoomLevel, "zoom level in use while zoomed");
  c.field("weight", &Rifle::weight, "kilograms; a heavier rifle sways more in the scope");
  c.field("stability", &Rifle::stability, "0 to 1; a steadier rifle sways less in the scope");
  c.field("normalFOV", &Rifle::normalFOV, "field of view without zoom (the holder's camera)");
  c.field("normalCamera", &Rifle::normalCamera, "the camera whose field of view the zoom sets");
  c.field("bulletSpeed", &Rifle::bulletSpeed, "units per second");
  c.field("bulletGravity", &Rifle::bulletGravity, "bullet drop, units per second squared");
  c.field("bulletLife", &Rifle::bulletLife, "seconds a bullet flies before it is removed");
  c.field("ammoPack", &Rifle::ammoPack, "rounds in the rifle's own pack for its reload");
  c.field("reloadTime", &Rifle::reloadTime, "seconds a reload takes");
  c.field("bulletTemplate", &Rifle::bulletTemplate, "template of the bullet object");
  c.field("shooterCollider", &Rifle::shooterCollider, "collider the bullets never strike");
  c.field("shotSound", &Rifle::shotSound, "clip of the shot (sound switch)");
  c.field("boltStartSound", &Rifle::boltStartSound, "clip of the bolt opening (sound switch)");
  c.field("boltEndSound", &Rifle::boltEndSound, "clip of the bolt closing");
  c.field("reloadStartSound", &Rifle::reloadStartSound, "clip of a reload starting");
  c.field("reloadEndSound", &Rifle::reloadEndSound, "clip of a reload ending");
  c.op("Reload", &Rifle::Reload, "reload from the ammunition pack");
}

void Rifle::onCreate() {
  // A tag already given to the object is left alone.
  if (object().tag() == "Untagged") object().setTag("Gun");
}

double Rifle::now() const { return engine().time().time; }

// The clock decides as well as the flag: once boltEnd_ has passed, the rifle may fire even if
// update hasn't cleared boltPending_ yet.
bool Rifle::cyclingBolt() const { return boltPending_ && now() < boltEnd_ - kEpsilon; }

bool Rifle::reloading() const { return reloadPending_; }

// The longer wait wins: with fireRate 1.0 and boltTime 0.6 the bolt is done at 0.6, but the next
// shot waits until 1.0. lastShot_ starts far in the past, so fireRate doesn't hold back the first
// shot.
bool Rifle::ready() const {
  return isActiveAndEnabled() && magazine > 0 && !cyclingBolt() && !reloading() &&
         now() - lastShot_ >= static_cast<double>(fireRate) - kEpsilon;
}

float Rifle::currentFOV() const {
  if (!zoomed || zoomFOVs.empty()) return normalFOV;
  // The list isn't empty here, so the upper bound is at least 0. Level 5 of three levels uses
  // index 2.
  const int level = std::clamp(zoomLevel, 0, static_cast<int>(zoomFOVs.size()) - 1);
  return zoomFOVs[static_cast<size_t>(level)];
}

float Rifle::swayDegrees() const {
  // A weight of 4 and a stability of 0.5 give 0.12 * 4 * 0.6 = 0.288 degrees; full stability still
  // leaves 0.048. A negative weight counts as 0.
  return kSwayPerKilogram * std::max(weight, 0.0f) * (1.0f + kLeastUnsteadiness - std::clamp(stability, 0.0f, 1.0f));
}

void Rifle::playSound(const engine::ClipRef& clip, bool gatedBySound) {
  if (!clip) return;
  if (gatedBySound && engine().prefs().getInt(kSoundKey) != 1) return;
  if (auto* source = getComponent<engine::AudioSource>()) source->playOneShot(clip);
}

Bullet* Rifle::fire(engine::Vec3 origin, engine::Vec3 direction) {
  const engine::Vec3 dir = engine::normalizedOrZero(direction);
  // Both refusals come before any state changes, so a failed call costs no round and plays no
  // sound.
  if (!ready() || dir == engine::Vec3(0.0f)) return nullptr;

  --magazine;
  ++shots_;
  lastShot_ = now();
  playSound(shotSound, true);
  // With a boltTime of 0 there is no bolt cycle and no bolt sound, and fireRate alone spaces the
  // shots.
  if (boltTime > 0.0f) {
    boltPending_ = true;
    boltEnd_ = lastShot_ + boltTime;
    playSound(boltStartSound, true);
  }

  engine::Engine& e = engine();
  engine::SceneObject* shot =
      bulletTemplate ? e.instantiate(*bulletTemplate, origin, engine::lookRotation(dir)) : e.createObject("Bullet");
  // instantiate has already placed a templated bullet; a plain object still needs its pose.
  if (!bulletTemplate) {
    shot->transform().setPosition(origin);
    shot->transform().setRotation(engine::lookRotation(dir));
  }
  Bullet* bullet = shot->getComponent<Bullet>();
  // A template without a Bullet gets one, so the settings below have somewhere to go.
  if (!bullet) bullet = shot->addComponent<Bullet>();
  bullet->damage = damage;
  bullet->startPoint = origin;
  // dir has length 1, so the length of the caller's direction doesn't affect the speed.
  bullet->velocity = dir * bulletSpeed;
  bullet->gravity = bulletGravity;
  bullet->maxLife = bulletLife;
  bullet->ignore = shooterCollider;
  e.service<EffectEvents>().emit(EffectKind::Shot, origin, dir);
  return bullet;
}

void Rifle::reload() {
  // The bolt isn't checked: a reload may start while it works, and ready holds fire until both are
  // over.
  if (ammoPack <= 0 || reloadPending_ || magazine >= magazineSize) return;
  reloadPending_ = true;
  reloadEnd_ = now() + reloadTime;
  playSound(reloadStartSound, false);
}

void Rifle::update() {
  const double t = now();
  // The bolt is settled before the automatic reload below, so an emptied rifle can start reloading
  // in the frame its bolt closes, with the bolt-end sound first.
  if (boltPending_ && t >= boltEnd_ - kEpsilon) {
    boltPending_ = false;
    playSound(boltEndSound, false);
  }
  if (reloadPending_ && t >= reloadEnd_ - kEpsilon) {
    reloadPending_ = false;
    // The amount is worked out at the end, because the counts can change during the reload. A
    // magazine of 1 out of 5 with 3 in the pack takes min(4, 3) = 3, leaving 4 loaded and the pack
    // empty.
    const int n = std::min(magazineSize - magazine, ammoPack);
    if (n > 0) {
      magazine += n;
      ammoPack -= n;
    }
    playSound(reloadEndSound, false);
  }
  // Safe to reach each frame, since reload refuses while one is pending.
  if (magazine <= 0 && ammoPack > 0 && !boltPending_) reload();
  // Written on every update, so a field of view set elsewhere on this camera is overwritten.
  if (normalCamera) normalCamera->fieldOfView = currentFOV();
}

}  // namespace kit
