// A headless world for the weapon kit: an engine stepped at 60 frames a second, a player with a
// camera, a first-person controller and a gun holder, and targets made of sphere colliders whose
// hit zone records every OnHit.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/script.h"
#include "platform/kit/bullet.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/hit_receiver.h"
#include "platform/kit/rifle.h"

namespace kit::test {

inline constexpr float kFrame = 1.0f / 60.0f;

/// A hit zone that remembers what struck it, then does what the base does.
class RecordingZone : public HitReceiver {
  WP_COMPONENT(RecordingZone)
 public:
  struct Hit {
    int damage;
    float distance;
    engine::Vec3 point;
  };
  std::vector<Hit> hits;
  void OnHit(const engine::RaycastHit& hit, Bullet& bullet) override {
    hits.push_back({bullet.damage, engine::distance(bullet.startPoint, hit.point), hit.point});
    HitReceiver::OnHit(hit, bullet);
  }
  static void describe(engine::ClassBuilder<RecordingZone>& c) { describeReceiver(c); }
};

struct Player {
  engine::SceneObject* object = nullptr;
  engine::Camera* camera = nullptr;
  FPSController* fps = nullptr;
  GunHolder* holder = nullptr;
  std::vector<Rifle*> rifles;
};

/// Hears every one-shot and every source that starts playing, by clip name.
struct SoundLog : engine::AudioBackend {
  std::vector<std::string> heard;
  void oneShot(const engine::AudioSource*, const engine::AudioClip& clip, float, engine::Vec3) override {
    heard.push_back(clip.name);
  }
  void sourceChanged(const engine::AudioSource& s) override {
    if (s.isPlaying()) heard.push_back(s.clipName());
  }
  /// What was heard since the last call.
  std::vector<std::string> take() { return std::exchange(heard, {}); }
};

class KitWorld : public ::testing::Test {
 protected:
  SoundLog sounds;  // outlives the engine, which reports sources going away as it shuts down
  engine::Engine engine;
  KitWorld() { engine.setAudioBackend(&sounds); }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  void stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / kFrame))); }

  /// A sphere target at a point; its zone sits on the collider's object (or on a parent when
  /// zoneOnParent is set, as a target's root carries it).
  RecordingZone* addTarget(const std::string& name, engine::Vec3 at, float radius = 0.5f, bool zoneOnParent = false) {
    auto* root = engine.createObject(name);
    root->transform().localPosition = at;
    engine::SceneObject* body = root;
    if (zoneOnParent) body = engine.createObject(name + " Body", root);
    body->addComponent<engine::SphereCollider>()->radius = radius;
    auto* zone = (zoneOnParent ? root : body)->addComponent<RecordingZone>();
    zone->RootObject = root;
    return zone;
  }

  /// A rifle on its own object tagged "Gun", with an audio source for its sounds.
  Rifle* makeRifle(engine::SceneObject* parent, const std::string& name) {
    auto* o = engine.createObject(name, parent);
    o->setTag("Gun");
    o->addComponent<engine::AudioSource>();
    auto* r = o->addComponent<Rifle>();
    r->shotSound = engine::makeClip("shot", 0.3f);
    r->boltStartSound = engine::makeClip("bolt start", 0.2f);
    r->boltEndSound = engine::makeClip("bolt end", 0.2f);
    r->reloadStartSound = engine::makeClip("reload start", 0.2f);
    r->reloadEndSound = engine::makeClip("reload end", 0.2f);
    return r;
  }

  /// The player as the scenes build it: camera child, rifles under a gun view and the holder,
  /// all put together while inactive so that creation finds the fields set (as scene data is).
  /// The holder reads "EquipeGun" when the player is activated at the end.
  Player makePlayer(int rifleCount, engine::SceneObject* parent = nullptr, bool listRifles = true) {
    Player p;
    p.object = engine.createObject("Player", parent);
    p.object->setActive(false);
    auto* camObject = engine.createObject("MainCamera", p.object);
    camObject->transform().localPosition = {0.0f, 1.6f, 0.0f};
    p.camera = camObject->addComponent<engine::Camera>();
    p.camera->fieldOfView = 60.0f;
    p.fps = p.object->addComponent<FPSController>();
    p.fps->cameraObject = camObject;
    p.fps->swayAmount = 0.0f;  // shots go exactly where the test aims
    p.object->addComponent<CharacterMotor>();
    auto* gunView = engine.createObject("GunView", camObject);
    for (int i = 0; i < rifleCount; ++i) p.rifles.push_back(makeRifle(gunView, "Rifle" + std::to_string(i)));
    p.holder = p.object->addComponent<GunHolder>();
    p.holder->camera = p.camera;
    if (listRifles) p.holder->guns = p.rifles;
    p.object->setActive(true);
    return p;
  }
};

}  // namespace kit::test
