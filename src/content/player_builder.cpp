/*
 * Builds the hunter: a player object with a camera at eye height and, under the camera, one rifle
 * object per entry of the rifle data. The objects nest as player, camera, gun view and rifles, so
 * turning the camera carries the rifles along. The returned parts give the caller pointers to the
 * pieces, and the gun holder's list keeps the order of the rifle data.
 */
#include "content/player_builder.h"

#include "content/audio_clips.h"
#include "controls/fps_input_controller.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/rifle.h"

namespace wildpath::content {

PlayerParts buildPlayer(engine::Engine& engine, engine::SceneObject* parent, const std::vector<RifleData>& rifles,
                        engine::Vec3 localPosition) {
  PlayerParts p;
  p.player = engine.createObject("Player", parent);
  p.player->setTag("Player");
  p.player->transform().localPosition = localPosition;

  p.camera = engine.createObject("MainCamera", p.player);
  p.camera->transform().localPosition = {0.0f, 1.6f, 0.0f};
  auto* cam = p.camera->addComponent<engine::Camera>();
  cam->fieldOfView = 60.0f;

  p.controller = p.player->addComponent<kit::FPSController>();
  p.controller->cameraObject = p.camera;
  p.controller->sensitivity = 1.0f;
  p.controller->minPitch = -50.0f;
  p.controller->maxPitch = 60.0f;
  p.controller->moveSpeed = 1.5f;
  // The pickup's bed, around where the hunter stands.
  p.controller->moveMin = {localPosition.x - 0.8f, localPosition.z - 1.0f};
  // Both limits are x and z pairs taken from localPosition, so they hold in the parent's space:
  // placed at x = 2, the hunter keeps between 1.2 and 2.8.
  p.controller->moveMax = {localPosition.x + 0.8f, localPosition.z + 1.0f};
  p.player->addComponent<kit::CharacterMotor>();

  // Rifles ride in front of the eye; only the current one is active.
  p.gunView = engine.createObject("GunView", p.camera);
  p.gunHolder = p.player->addComponent<kit::GunHolder>();
  p.gunHolder->camera = cam;
  for (size_t i = 0; i < rifles.size(); ++i) {
    const RifleData& d = rifles[i];
    auto* o = engine.createObject("Rifle" + std::to_string(i), p.gunView);
    o->setTag("Gun");
    o->transform().localPosition = {0.22f, -0.2f, 0.45f};
    auto* r = o->addComponent<kit::Rifle>();
    r->displayName = d.name;
    r->damage = d.damage;
    r->fireRate = d.fireRate;
    r->boltTime = d.boltTime;
    r->magazine = d.magazine;
    // The same number fills both fields, so each rifle starts with a full magazine.
    r->magazineSize = d.magazine;
    r->reserve = d.reserve;
    r->ammoPack = 0;  // the HUD's top-up is the only refill
    r->bulletSpeed = d.bulletSpeed;
    r->zoomFOVs = d.zoomFOVs;
    r->weight = d.weight;
    r->stability = d.stability;  // the store's bar is the rifle's own
    r->shotSound = clips::shot();
    r->boltStartSound = clips::boltStart();
    r->boltEndSound = clips::boltEnd();
    r->reloadStartSound = clips::reloadStart();
    r->reloadEndSound = clips::reloadEnd();
    o->addComponent<engine::AudioSource>();
    auto* m = o->addComponent<engine::ModelRenderer>();
    m->model = "rifle";
    // Each rifle is a little lighter than the one before: 0.25, 0.37, 0.49 and so on. Index 6
    // gives 0.97; from index 7 on the shade would pass 1.
    float shade = 0.25f + 0.12f * static_cast<float>(i);
    m->color = {shade, shade * 0.8f, shade * 0.6f};
    p.gunHolder->guns.push_back(r);
  }

  p.input = p.player->addComponent<FPSInputController>();
  return p;
}

}  // namespace wildpath::content
