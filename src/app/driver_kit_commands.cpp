// The weapon kit's driver commands: aim the player's view at a target, and whole touches (a held
// finger, a drag) run over several frames. docs/driver.md describes them.
#include <algorithm>
#include <limits>
#include <optional>

#include "app/driver.h"
#include "platform/engine/script.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/hit_receiver.h"
#include "platform/kit/rifle.h"

namespace wildpath {

namespace {

using engine::SceneObject;
using engine::Vec3;

// A whole touch runs its frames inside one command; this keeps a typo from hanging a run.
constexpr long long kMaxTouchFrames = 100'000;

enum class Zone { Any, Head, Body };

// Hit zones are game classes built on the kit's receiver; they are told apart by class name.
const char* zoneClass(Zone z) { return z == Zone::Head ? "Hit_Head" : "Hit_Body"; }

engine::Collider* colliderOf(SceneObject& o) {
  if (auto* c = o.getComponent<engine::Collider>(); c && c->isActiveAndEnabled()) return c;
  std::vector<engine::Collider*> below;
  o.getComponentsInChildren(below, false);
  for (engine::Collider* c : below)
    if (c->isActiveAndEnabled() && !c->isTrigger) return c;
  return nullptr;
}

engine::Collider* zoneCollider(SceneObject& target, Zone z) {
  std::vector<kit::HitReceiver*> zones;
  target.getComponentsInChildren(zones, false);
  for (kit::HitReceiver* r : zones)
    if (r->isActiveAndEnabled() && r->classInfo().name() == zoneClass(z))
      if (engine::Collider* c = colliderOf(r->object())) return c;
  return nullptr;
}

// Where to aim at a target: the centre of the wanted zone's collider; with no zone named, the
// body, else the head, else any collider, else the object's own position.
std::optional<Vec3> aimPoint(SceneObject& target, Zone z) {
  if (z != Zone::Any) {
    engine::Collider* c = zoneCollider(target, z);
    if (!c) return std::nullopt;
    return c->bounds().center();
  }
  for (Zone pick : {Zone::Body, Zone::Head})
    if (engine::Collider* c = zoneCollider(target, pick)) return c->bounds().center();
  if (engine::Collider* c = colliderOf(target)) return c->bounds().center();
  return target.transform().position();
}

DriverReply cmdAim(Driver& d, std::string_view args) {
  // Names may hold blanks ("Stag 2/Head"): a trailing head or body is the zone, the rest the target.
  std::string_view target = trimBlanks(args), head, last;
  Zone zone = Zone::Any;
  if (splitLastWord(target, head, last) && (last == "head" || last == "body")) {
    zone = last == "head" ? Zone::Head : Zone::Body;
    target = head;
  }
  if (target.empty()) return DriverReply::failure("usage: aim TARGET [head|body]");
  engine::Engine& e = d.engine();

  auto* fps = dynamic_cast<kit::FPSController*>(findInstance(e, "FPSController"));
  if (!fps || !fps->object().activeInHierarchy()) return DriverReply::failure("no active FPSController to aim");

  std::vector<SceneObject*> candidates = e.findAllWithTag(target);
  if (candidates.empty())
    if (SceneObject* o = e.findPath(target); o && o->activeInHierarchy()) candidates.push_back(o);
  if (candidates.empty()) return DriverReply::failure("no active object tagged or at " + std::string(target));

  const Vec3 eye = fps->eyePosition();
  std::optional<Vec3> best;
  SceneObject* chosen = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (SceneObject* o : candidates) {
    std::optional<Vec3> p = aimPoint(*o, zone);
    if (!p) continue;
    const float dist = engine::distance(eye, *p);
    if (dist < bestDistance) {
      bestDistance = dist;
      best = p;
      chosen = o;
    }
  }
  if (!best) return DriverReply::failure(std::string(target) + " has no " + std::string(zoneClass(zone)) + " zone");

  // Lead a walking target by its flight time (plus the frame before the bullet first moves) and
  // hold over for the drop of the current rifle's bullet, which integrates frame by frame.
  Vec3 point = *best;
  auto* holder = fps->getComponent<kit::GunHolder>();
  if (holder && holder->current() && holder->current()->bulletSpeed > 0.0f) {
    const kit::Rifle& r = *holder->current();
    const float dt = d.frameTime() * e.time().timeScale;
    const engine::NavMeshAgent* agent = chosen->getComponentInParent<engine::NavMeshAgent>();
    const Vec3 v = agent ? agent->velocity() : Vec3(0.0f);
    float t = bestDistance / r.bulletSpeed;
    for (int i = 0; i < 3; ++i) t = engine::distance(eye, *best + v * (t + dt)) / r.bulletSpeed;
    point = *best + v * (t + dt);
    point.y += 0.5f * r.bulletGravity * t * (t + dt);
  }
  fps->LookAt(point);
  // The shot follows the sway too: aim so that view plus sway lands on the point.
  const engine::Vec2 sway = fps->swayOffset();
  fps->yaw -= sway.x;
  fps->pitch = std::clamp(fps->pitch - sway.y, fps->minPitch, fps->maxPitch);
  return DriverReply::success(jsonNumber(bestDistance));
}

bool parseFrames(std::string_view s, long long& frames) { return parseInteger(s, frames, 0, kMaxTouchFrames); }

// A finger id no touch queued for the next frame uses.
int freeFinger(Driver& d) {
  int id = 0;
  for (bool clash = true; clash;) {
    clash = false;
    for (const engine::Touch& t : d.queuedTouches())
      if (t.fingerId == id) {
        ++id;
        clash = true;
      }
  }
  return id;
}

void touchFrame(Driver& d, int id, engine::Vec2 at, engine::TouchPhase phase) {
  d.queueTouch({id, at, phase});
  d.stepFrames(1);
}

DriverReply cmdHold(Driver& d, std::string_view args) {
  auto w = splitWords(args);
  double x = 0, y = 0;
  long long frames = 0;
  if (w.size() != 3 || !parseNumber(w[0], x) || !parseNumber(w[1], y) || !parseFrames(w[2], frames))
    return DriverReply::failure("usage: hold X Y FRAMES (FRAMES from 0 to " + std::to_string(kMaxTouchFrames) + ")");
  const int id = freeFinger(d);
  const engine::Vec2 at(static_cast<float>(x), static_cast<float>(y));
  touchFrame(d, id, at, engine::TouchPhase::Began);
  for (long long i = 0; i < frames; ++i) touchFrame(d, id, at, engine::TouchPhase::Stationary);
  touchFrame(d, id, at, engine::TouchPhase::Ended);
  return DriverReply::success(std::to_string(d.engine().time().frameCount));
}

DriverReply cmdDrag(Driver& d, std::string_view args) {
  auto w = splitWords(args);
  long long id = 0, frames = 0;
  double c[4] = {};
  bool good = w.size() == 6 && parseInteger(w[0], id, 0, 1'000'000) && parseFrames(w[5], frames) && frames >= 1;
  for (int k = 0; good && k < 4; ++k) good = parseNumber(w[static_cast<size_t>(k) + 1], c[k]);
  if (!good)
    return DriverReply::failure("usage: drag ID X0 Y0 X1 Y1 FRAMES (FRAMES from 1 to " +
                                std::to_string(kMaxTouchFrames) + ")");
  const engine::Vec2 from(static_cast<float>(c[0]), static_cast<float>(c[1]));
  const engine::Vec2 to(static_cast<float>(c[2]), static_cast<float>(c[3]));
  const int finger = static_cast<int>(id);
  touchFrame(d, finger, from, engine::TouchPhase::Began);
  for (long long i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    touchFrame(d, finger, from + (to - from) * t, engine::TouchPhase::Moved);
  }
  touchFrame(d, finger, to, engine::TouchPhase::Ended);
  return DriverReply::success(std::to_string(d.engine().time().frameCount));
}

}  // namespace

void addKitDriverCommands(Driver& driver) {
  driver.addCommand("aim", cmdAim, "aim TARGET [head|body]");
  driver.addCommand("hold", cmdHold, "hold X Y FRAMES");
  driver.addCommand("drag", cmdDrag, "drag ID X0 Y0 X1 Y1 FRAMES");
}

}  // namespace wildpath
