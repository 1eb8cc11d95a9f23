// "MigrationHunt": the savanna hunt of assets/migration.json. A herd of thousands streams across
// the route (a kit::CrowdHerd: no scene object an animal) with the level's animals among it as the
// targets; the pickup drives the route with the hunter on its bed; the hunt's own kills, clock and
// cash, and no level opens for it.
#include <string>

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
#include "platform/kit/crowd_herd.h"

namespace wildpath::content {

void buildMigration(engine::Engine& engine) {
  const MigrationData hunt = loadMigration();
  const std::vector<RifleData> rifles = loadRifles();
  const LevelData& level = hunt.level;

  engine.navigation().cellSize = 2.0f;
  engine.renderSettings().ambientIntensity = 1.0f;
  engine::SkyMaterial sky;
  sky.name = "Savanna";
  sky.zenith = {0.45f, 0.6f, 0.85f};
  sky.horizon = sky.fog = {0.95f, 0.85f, 0.65f};
  sky.fogDensity = 0.0015f;
  engine.renderSettings().skyMaterial = sky;
  engine.renderSettings().daylight = daylightNamed(loadDaylights(), level.terrain.light);

  auto* click = engine.createObject("ButtonClick");
  click->addComponent<engine::AudioSource>()->clip = clips::click();

  auto* gmObject = engine.createObject("GameManager");
  auto* gm = gmObject->addComponent<gameManager>();
  gm->ownHunt = true;
  gm->totalTargets = hunt.targets;
  gm->gameTime = hunt.seconds;
  gm->LevelCash = hunt.reward;

  auto* root = engine.createObject("Levels");
  auto* levelRoot = engine.createObject("Migration", root);
  std::vector<engine::SceneObject*> route;
  fillLevel(engine, level, levelRoot, &route);

  engine::SceneObject* pickup = addPickup(engine, route);
  PlayerParts player = buildPlayer(engine, pickup, rifles, {0.0f, 1.1f, -1.2f});

  // The herd: planned over the level's ground once the scene is live (the navigation grid is
  // built after the load), so its first frame already steers round the water.
  auto* herdObject = engine.createObject("Herd", levelRoot);
  auto* herd = herdObject->addComponent<kit::CrowdHerd>();
  herd->vehicle = pickup;
  std::vector<int> counts;
  for (const CrowdHerdData& h : hunt.herd) {
    herd->models.push_back(h.species == "Zebra" ? "zebra" : "wildebeest");
    counts.push_back(h.count);
  }
  herd->planned = [from = hunt.from, to = hunt.to, width = hunt.width, counts](kit::CrowdHerd& h) {
    h.plan(from, to, width, counts);
  };

  kit::ActionCamera* ac = addBulletCamera(engine, *gm, player);

  addWindAmbience(engine, *gm);

  HudParts hud = buildHud(engine, *gm, *player.input, "Migration: " + level.name);
  addLookSettings(hud, player.controller);
  hud.breath->controller = player.controller;
  hud.view->actionCamera = ac;
  hud.view->holder = player.gunHolder;
  auto* levelSound = hud.canvas->addComponent<engine::AudioSource>();
  levelSound->clip = clips::ambience(level.terrain.palette);
  levelSound->loop = true;
  hud.canvas->addComponent<soundController>();
}

}  // namespace wildpath::content
