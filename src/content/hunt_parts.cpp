/*
 * Builds objects in the engine's scene and links their components: a pickup whose engine sound is
 * given its mover, a bullet camera handed to the mission, and a looped wind source added to the
 * mission's background list. The functions share no state of their own, but addBulletCamera takes
 * gunView from the player, so the player must be built before it is called.
 */
#include "content/hunt_parts.h"

#include "audio/engine_sound.h"
#include "audio/music_controller.h"
#include "content/audio_clips.h"
#include "mission/game_manager.h"
#include "platform/kit/action_camera.h"
#include "platform/kit/path_mover.h"
#include "platform/kit/score_keeper.h"

namespace wildpath::content {

engine::SceneObject* addPickup(engine::Engine& engine, const std::vector<engine::SceneObject*>& route) {
  auto* pickup = engine.createObject("Pickup");
  // The route must hold at least one waypoint, as front() on an empty vector is undefined.
  pickup->transform().localPosition = route.front()->transform().position();
  pickup->addComponent<engine::ModelRenderer>()->model = "pickup";
  auto* mover = pickup->addComponent<kit::PathMover>();
  mover->waypoints = route;
  mover->speedUnit = 4.0f;
  auto* engineSound = pickup->addComponent<engine::AudioSource>();
  engineSound->clip = engine::makeClip("engine_idle", 4.0f);
  engineSound->loop = true;
  pickup->addComponent<EngineSound>()->mover = mover;
  return pickup;
}

kit::ActionCamera* addBulletCamera(engine::Engine& engine, gameManager& gm, const PlayerParts& player) {
  auto* actionCam = engine.createObject("ActionCamera");
  auto* actionCamera = engine.createObject("BulletCamera", actionCam)->addComponent<engine::Camera>();
  actionCamera->depth = 5;
  // The camera starts disabled, so its picture does not show before a bullet is followed.
  actionCamera->setEnabled(false);
  auto* ac = actionCam->addComponent<kit::ActionCamera>();
  ac->camera = actionCamera;
  gm.AsActionCam = actionCam;
  gm.GunView = player.gunView;
  engine.createObject("ScoreKeeper")->addComponent<kit::ScoreKeeper>();
  return ac;
}

void addWindAmbience(engine::Engine& engine, gameManager& gm) {
  auto* ambience = engine.createObject("Ambience");
  auto* bg = ambience->addComponent<engine::AudioSource>();
  bg->clip = clips::wind();
  bg->loop = true;
  bg->volume = 0.5f;
  bg->group = engine::AudioGroup::Music;
  gm.BgSound.push_back(bg);
  ambience->addComponent<musicController>();
}

}  // namespace wildpath::content
