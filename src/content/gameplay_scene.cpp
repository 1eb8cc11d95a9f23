// "GamePlayAnimals": all ten levels at once (the mission activates the chosen one), the vehicle
// and the hunter on its bed, the two environment groups, the HUD and its panels.
#include <string>

#include "audio/play_random_sound.h"
#include "audio/sound_controller.h"
#include "content/audio_clips.h"
#include "content/hud_builder.h"
#include "content/hud_view.h"
#include "content/hunt_parts.h"
#include "content/level_content.h"
#include "content/level_data.h"
#include "content/player_builder.h"
#include "content/scenes.h"
#include "content/ui_builder.h"
#include "controls/breath_gauge.h"
#include "mission/game_manager.h"
#include "mission/scene_manager.h"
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

}  // namespace

void buildGameplay(engine::Engine& engine) {
  const std::vector<engine::Daylight> daylights = loadDaylights();
  const std::vector<LevelData> levels = loadLevels("levels.json", daylights);
  const std::vector<RifleData> rifles = loadRifles();
  const int chosen = engine.prefs().getInt(keys::LevelNumber);
  const bool levelChosen = chosen >= 1 && chosen <= 10;
  const LevelData& shown = levels[levelChosen ? chosen - 1 : 0];

  // Animals loop a few metres round their waypoints: a coarse grid steers them round trees and rocks.
  engine.navigation().cellSize = 2.0f;
  engine.renderSettings().ambientIntensity = 1.0f;
  engine.renderSettings().skyMaterial = paletteSky(shown.terrain.palette);
  engine.renderSettings().daylight = daylightNamed(daylights, shown.terrain.light);

  auto* click = engine.createObject("ButtonClick");
  click->addComponent<engine::AudioSource>()->clip = clips::click();

  // The mission controller first: the HUD and the targets find it by name.
  auto* gmObject = engine.createObject("GameManager");
  auto* gm = gmObject->addComponent<gameManager>();
  gm->totalTargets = shown.animals.empty() ? 1 : 5;
  gm->gameTime = 70.0f;
  gm->LevelCash = 150;

  // Ten level roots, off until the mission picks one; only the one to be played is filled now.
  auto* levelRoot = engine.createObject("Levels");
  std::vector<engine::SceneObject*> route;
  for (const LevelData& level : levels) {
    auto* root = engine.createObject("Level" + std::to_string(level.number), levelRoot);
    // Off until the mission switches on the chosen level's root; with none chosen it switches on
    // nothing and the objective shows the scene's own values.
    root->setActive(false);
    if (&level == &shown) {
      fillLevel(engine, level, root, &route);
    } else {
      auto* content = root->addComponent<LevelContent>();
      content->level = level.number;
      content->data = std::make_shared<const LevelData>(level);
    }
    gm->Levels.push_back(root);
  }

  // The vehicle drives the chosen level's route; the hunter stands on its bed.
  engine::SceneObject* pickup = addPickup(engine, route);
  PlayerParts player = buildPlayer(engine, pickup, rifles, {0.0f, 1.1f, -1.2f});

  kit::ActionCamera* ac = addBulletCamera(engine, *gm, player);

  // Level sound: the level's ambience follows "Sound" on the HUD's own source, so the HUD's resume
  // brings it back after a pause; a layer of wind under it follows "Music" as a background source.
  addWindAmbience(engine, *gm);
  // A bird somewhere calls once as the level opens.
  auto* call = engine.createObject("BirdCall");
  call->addComponent<engine::AudioSource>()->volume = 0.6f;
  call->addComponent<playRandomSound>()->SoundFX = {clips::call("call", "crow"), clips::call("call", "pigeon"),
                                                    clips::call("call", "eagle")};

  HudParts hud = buildHud(engine, *gm, *player.input, "Level " + std::to_string(shown.number) + ": " + shown.name);
  addLookSettings(hud, player.controller);
  hud.breath->controller = player.controller;
  hud.view->actionCamera = ac;
  hud.view->holder = player.gunHolder;
  auto* levelSound = hud.canvas->addComponent<engine::AudioSource>();
  levelSound->clip = clips::ambience(shown.terrain.palette);
  levelSound->loop = true;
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
  // Beside the fourth waypoint of their level's route (a ridge only shows with its level, built then).
  for (auto [ridge, level] : {std::pair{ridgeOne, 1}, std::pair{ridgeTwo, 7}}) {
    engine::Vec2 at = levels[level].route[3];
    float y = &levels[level] == &shown ? route[3]->transform().position().y : 0.0f;
    ridge->transform().localPosition = engine::Vec3(at.x + 30.0f, y, at.y);
  }
  for (auto* ridge : {ridgeOne, ridgeTwo}) {
    ridge->setActive(false);
    ridge->addComponent<engine::ModelRenderer>()->model = "ridge";
  }
  sm->TerrainOne = ridgeOne;
  sm->TerrainTwo = ridgeTwo;
}

}  // namespace wildpath::content
