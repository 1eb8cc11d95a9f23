// "GamePlayAnimals": all ten levels at once (the mission activates the chosen one), the vehicle
// and the hunter on its bed, the two environment groups, the HUD and its panels.
#include <string>

#include "content/audio_clips.h"
#include "content/hud_builder.h"
#include "content/level_data.h"
#include "content/player_builder.h"
#include "content/scenes.h"
#include "content/terrain_builder.h"
#include "content/wildlife_builder.h"
#include "audio/sound_controller.h"
#include "mission/game_manager.h"
#include "mission/scene_manager.h"
#include "platform/kit/action_camera.h"
#include "platform/kit/path_mover.h"
#include "platform/kit/score_keeper.h"
#include "state/prefs_keys.h"

namespace wildpath::content {

namespace {

engine::SkyMaterial sky(const std::string& name, engine::Vec3 zenith, engine::Vec3 horizon, float fog) {
  engine::SkyMaterial s;
  s.name = name;
  s.zenith = zenith;
  s.horizon = horizon;
  s.fog = horizon;
  s.fogDensity = fog;
  return s;
}

engine::SkyMaterial paletteSky(const std::string& palette) {
  if (palette == "savanna") return sky("Savanna", {0.45f, 0.6f, 0.85f}, {0.95f, 0.85f, 0.65f}, 0.0025f);
  if (palette == "forest") return sky("Forest", {0.3f, 0.42f, 0.55f}, {0.6f, 0.68f, 0.7f}, 0.006f);
  if (palette == "snow") return sky("Snow", {0.55f, 0.65f, 0.8f}, {0.9f, 0.92f, 0.95f}, 0.005f);
  return sky("Meadow", {0.3f, 0.52f, 0.88f}, {0.78f, 0.87f, 0.95f}, 0.003f);
}

/// A level's root: terrain, route, animals, birds and props; inactive until the mission picks it.
engine::SceneObject* buildLevel(engine::Engine& engine, const LevelData& level, engine::SceneObject* parent,
                                std::vector<engine::SceneObject*>& routeOut) {
  auto* root = engine.createObject("Level" + std::to_string(level.number), parent);
  root->setActive(false);
  auto* terrainObject = buildTerrain(engine, level.terrain, level.route, root);
  auto* terrain = terrainObject->getComponent<engine::Terrain>();
  WildlifeBuilder wild(engine, *terrain, level.terrain, static_cast<uint32_t>(level.terrain.seed));

  auto* route = engine.createObject("Route", root);
  for (size_t i = 0; i < level.route.size(); ++i) {
    auto* wp = engine.createObject("Waypoint" + std::to_string(i), route);
    wp->transform().localPosition = wild.onGround(level.route[i]);
    routeOut.push_back(wp);
  }
  auto* animals = engine.createObject("Animals", root);
  for (const HerdData& h : level.animals)
    wild.addHerd(animals, h, level.route[h.nearWaypoint], level.route[(h.nearWaypoint + 1) % level.route.size()]);
  auto* birds = engine.createObject("Birds", root);
  for (const HerdData& h : level.birds)
    wild.addFlock(birds, h, level.route[h.nearWaypoint], level.route[(h.nearWaypoint + 1) % level.route.size()]);
  wild.addProps(engine.createObject("Props", root), level.trees, level.rocks, level.terrain.palette, level.route);
  return root;
}

}  // namespace

void buildGameplay(engine::Engine& engine) {
  const std::vector<LevelData> levels = loadLevels();
  const std::vector<RifleData> rifles = loadRifles();
  const int chosen = engine.prefs().getInt(keys::LevelNumber);
  const LevelData& shown = levels[chosen >= 1 && chosen <= 10 ? chosen - 1 : 0];

  // Animals loop a few metres round their waypoints: a coarse grid steers them round trees and rocks.
  engine.navigation().cellSize = 2.0f;
  engine.renderSettings().ambientIntensity = 1.0f;
  engine.renderSettings().skyMaterial = paletteSky(shown.terrain.palette);

  auto* click = engine.createObject("ButtonClick");
  click->addComponent<engine::AudioSource>()->clip = clips::click();

  // The mission controller first: the HUD and the targets find it by name.
  auto* gmObject = engine.createObject("GameManager");
  auto* gm = gmObject->addComponent<gameManager>();
  gm->totalTargets = shown.animals.empty() ? 1 : 5;
  gm->gameTime = 70.0f;
  gm->LevelCash = 150;

  auto* levelRoot = engine.createObject("Levels");
  std::vector<std::vector<engine::SceneObject*>> routes(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) gm->Levels.push_back(buildLevel(engine, levels[i], levelRoot, routes[i]));
  const std::vector<engine::SceneObject*>& route = routes[&shown - levels.data()];

  // The vehicle drives the chosen level's route; the hunter stands on its bed.
  auto* pickup = engine.createObject("Pickup");
  pickup->transform().localPosition = route.front()->transform().position();
  pickup->addComponent<engine::ModelRenderer>()->model = "pickup";
  auto* mover = pickup->addComponent<kit::PathMover>();
  mover->waypoints = route;
  mover->speedUnit = 4.0f;
  auto* engineSound = pickup->addComponent<engine::AudioSource>();
  engineSound->clip = engine::makeClip("engine_idle", 4.0f);
  engineSound->loop = true;
  PlayerParts player = buildPlayer(engine, pickup, rifles, {0.0f, 1.1f, -1.2f});

  auto* actionCam = engine.createObject("ActionCamera");
  auto* actionCamera = engine.createObject("BulletCamera", actionCam)->addComponent<engine::Camera>();
  actionCamera->depth = 5;
  actionCamera->setEnabled(false);
  auto* ac = actionCam->addComponent<kit::ActionCamera>();
  ac->camera = actionCamera;
  gm->AsActionCam = actionCam;
  gm->GunView = player.gunView;
  engine.createObject("ScoreKeeper")->addComponent<kit::ScoreKeeper>();

  // Level sound: background ambience follows "Music"; the wind follows "Sound" and pauses with the HUD.
  auto* ambience = engine.createObject("Ambience");
  auto* bg = ambience->addComponent<engine::AudioSource>();
  bg->clip = clips::ambience(shown.terrain.palette);
  bg->loop = true;
  gm->BgSound.push_back(bg);

  HudParts hud = buildHud(engine, *gm, *player.input, "Level " + std::to_string(shown.number) + ": " + shown.name);
  auto* wind = hud.canvas->addComponent<engine::AudioSource>();
  wind->clip = clips::wind();
  wind->loop = true;
  wind->volume = 0.4f;
  hud.canvas->addComponent<soundController>();

  // Environment groups: meadow dressing for levels 1 to 3, dark woods for 7 to 9.
  auto* env = engine.createObject("Environment");
  auto* sm = env->addComponent<sceneManager>();
  engine::Vec3 start = route.front()->transform().position();
  auto* one = engine.createObject("LevelOne", env);
  one->setActive(false);
  auto* two = engine.createObject("LevelTwo", env);
  two->setActive(false);
  auto* fireflies = engine.createObject("Fireflies", two);
  fireflies->addComponent<engine::ModelRenderer>()->model = "fireflies";
  fireflies->transform().localPosition = start;
  for (int i = 0; i < 6; ++i) {
    auto* fence = engine.createObject("Fence", one);
    fence->addComponent<engine::ModelRenderer>()->model = "fence";
    fence->transform().localPosition = start + engine::Vec3(8.0f + 4.0f * i, 0.0f, 6.0f);
    auto* log = engine.createObject("FallenLog", two);
    log->addComponent<engine::ModelRenderer>()->model = "log";
    log->transform().localPosition = start + engine::Vec3(-10.0f - 5.0f * i, 0.0f, 8.0f);
  }
  auto* p1 = engine.createObject("PlayerPointOne", env);
  p1->transform().localPosition = start;
  auto* p2 = engine.createObject("PlayerPointTwo", env);
  p2->transform().localPosition = start;
  sm->LevelOne = one;
  sm->LevelTwo = two;
  sm->PlayerPointOne = p1;
  sm->PlayerPointTwo = p2;
  sm->Player = pickup;
  sm->fx = fireflies;
  sm->SkyBoxOne = paletteSky("meadow");
  sm->SkyBoxTwo = paletteSky("forest");
  sm->SkyBoxTwo.name = "Dusk";
  sm->SkyBoxTwo.zenith = {0.22f, 0.25f, 0.42f};
  sm->SkyBoxTwo.horizon = {0.75f, 0.55f, 0.45f};
  sm->SkyBoxTwo.fog = sm->SkyBoxTwo.horizon;
  // Extra ground features of levels 2 and 8: ridges of rock beside the route.
  auto* ridgeOne = engine.createObject("TerrainOne", gm->Levels[1]);
  auto* ridgeTwo = engine.createObject("TerrainTwo", gm->Levels[7]);
  ridgeOne->transform().localPosition = routes[1][3]->transform().position() + engine::Vec3(30.0f, 0.0f, 0.0f);
  ridgeTwo->transform().localPosition = routes[7][3]->transform().position() + engine::Vec3(30.0f, 0.0f, 0.0f);
  for (auto* ridge : {ridgeOne, ridgeTwo}) {
    ridge->setActive(false);
    ridge->addComponent<engine::ModelRenderer>()->model = "ridge";
  }
  sm->TerrainOne = ridgeOne;
  sm->TerrainTwo = ridgeTwo;
}

}  // namespace wildpath::content
