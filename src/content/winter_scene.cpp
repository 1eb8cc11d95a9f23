// "WinterScene": a free hunt in the snow. Walkers roam the field on their own; the hunter starts at
// the spot chosen on the level-objective panel. The first visit shows the 25 s introduction.
#include <cmath>

#include "content/audio_clips.h"
#include "content/level_data.h"
#include "content/player_builder.h"
#include "content/scene_start.h"
#include "content/scenes.h"
#include "content/terrain_builder.h"
#include "content/ui_builder.h"
#include "content/wildlife_builder.h"
#include "controls/look_sensitivity.h"
#include "frontend/set_level.h"
#include "mission/texture_manager.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/scene_loader.h"
#include "platform/kit/score_keeper.h"
#include "wildlife/damage_manager.h"
#include "wildlife/enemy.h"
#include "wildlife/hit_body.h"
#include "wildlife/hit_head.h"

namespace wildpath::content {

namespace {

// Walls just outside the field's edges, so nothing that walks can leave the ground.
void fenceField(engine::Engine& engine, engine::SceneObject* parent, float half) {
  const float thick = 2.0f, tall = 80.0f, length = 2.0f * (half + thick);
  const engine::Vec3 sides[] = {{half + thick * 0.5f, 0, 0},
                                {-half - thick * 0.5f, 0, 0},
                                {0, 0, half + thick * 0.5f},
                                {0, 0, -half - thick * 0.5f}};
  for (int i = 0; i < 4; ++i) {
    auto* edge = engine.createObject("Edge" + std::to_string(i + 1), parent);
    edge->transform().localPosition = sides[i] + engine::Vec3(0.0f, tall * 0.25f, 0.0f);
    auto* box = edge->addComponent<engine::BoxCollider>();
    box->size = i < 2 ? engine::Vec3(thick, tall, length) : engine::Vec3(length, tall, thick);
    box->isStatic = true;
  }
}

}  // namespace

void buildWinter(engine::Engine& engine) {
  const std::vector<RifleData> rifles = loadRifles();
  UiBuilder ui(engine);
  TerrainData snow;
  snow.size = 420.0f;
  snow.resolution = 85;
  snow.height = 12.0f;
  snow.roughness = 0.4f;
  snow.seed = 131;
  snow.palette = "snow";
  std::vector<engine::Vec2> ring;
  for (int i = 0; i < 12; ++i) {
    float a = 6.2831853f * i / 12.0f;
    ring.push_back({120.0f * std::cos(a), 120.0f * std::sin(a)});
  }

  engine.renderSettings().ambientIntensity = 1.2f;
  engine.renderSettings().skyMaterial.name = "Snow";
  engine.renderSettings().skyMaterial.zenith = {0.55f, 0.65f, 0.8f};
  engine.renderSettings().skyMaterial.horizon = {0.9f, 0.92f, 0.95f};
  engine.renderSettings().skyMaterial.fog = {0.9f, 0.92f, 0.95f};

  auto* click = engine.createObject("ButtonClick");
  click->addComponent<engine::AudioSource>()->clip = clips::click();

  auto* field = engine.createObject("SnowField");
  // Centred on the origin, where the walkers pick their targets, and fenced all round.
  const float half = snow.size * 0.5f;
  std::vector<engine::Vec2> ringOnField;
  for (engine::Vec2 p : ring) ringOnField.push_back(p + engine::Vec2(half));
  auto* terrainObject = buildTerrain(engine, snow, ringOnField, field);
  terrainObject->transform().localPosition = {-half, 0.0f, -half};
  fenceField(engine, field, half);
  WildlifeBuilder wild(engine, *terrainObject->getComponent<engine::Terrain>(), snow, 131);
  wild.addProps(engine.createObject("Props", field), 70, 25, "snow", ring);

  // The twelve spots: one marker per spot, each with its own small clearing object.
  auto* spots = engine.createObject("Spots");
  std::vector<engine::SceneObject*> areas, markers;
  for (int i = 0; i < 12; ++i) {
    auto* area = engine.createObject("Spot" + std::to_string(i + 1), spots);
    area->setActive(false);
    area->addComponent<engine::ModelRenderer>()->model = "hide";
    area->transform().localPosition = wild.onGround(ring[i]);
    auto* marker = engine.createObject("Start" + std::to_string(i + 1), spots);
    marker->transform().localPosition = wild.onGround(ring[i], 0.2f);
    areas.push_back(area);
    markers.push_back(marker);
  }

  auto* hunter = engine.createObject("Hunter");
  hunter->transform().localPosition = markers[0]->transform().position();
  PlayerParts player = buildPlayer(engine, hunter, rifles, {0.0f, 0.0f, 0.0f});
  auto* placer = engine.createObject("LevelPlacer")->addComponent<SetLevel>();
  placer->Levels = areas;
  placer->PlayerPosition = markers;
  placer->Player = hunter;
  engine.createObject("SceneStart")->addComponent<SceneStart>()->onStart = {bind(placer, "SetLevels")};
  auto* look = engine.createObject("LookSensitivity")->addComponent<LookSensitivity>();
  look->controller = player.controller;
  engine.createObject("ScoreKeeper")->addComponent<kit::ScoreKeeper>();

  // Walkers roam toward random points; they are targets too.
  auto* walkers = engine.createObject("Walkers");
  const char* kinds[] = {"wolf", "boar", "stag"};
  for (int i = 0; i < 18; ++i) {
    engine::Vec2 p(-150.0f + std::fmod(i * 97.0f, 300.0f), -150.0f + std::fmod(i * 53.0f, 300.0f));
    auto* w = engine.createObject("Walker" + std::to_string(i), walkers);
    w->setTag("Walker");
    w->transform().localPosition = wild.onGround(p, 1.0f);
    w->addComponent<engine::ModelRenderer>()->model = kinds[i % 3];
    auto* anim = w->addComponent<engine::Animation>();
    anim->addClip("Run", 0.8f);
    anim->addClip("Idle", 2.0f);
    auto* cc = w->addComponent<engine::CharacterController>();
    cc->radius = 0.5f;
    cc->height = 1.2f;
    cc->center = {0.0f, 0.6f, 0.0f};
    auto* walker = w->addComponent<Enemy>();
    walker->timethink = i * 7;
    auto* dm = w->addComponent<DamageManager>();
    dm->hp = 100;
    auto* dead = engine.createTemplate("Dead" + std::to_string(i));
    dead->addComponent<engine::ModelRenderer>()->model = std::string("dead_") + kinds[i % 3];
    dm->deadbody = {dead, dead, dead};
    auto* body = engine.createObject("Body", w);
    body->transform().localPosition = {0.0f, 0.6f, 0.0f};
    body->addComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 1.2f};
    auto* hb = body->addComponent<Hit_Body>();
    hb->RootObject = w;
    hb->damageManage = dm;
    auto* head = engine.createObject("Head", w);
    head->transform().localPosition = {0.0f, 0.9f, 0.75f};
    head->addComponent<engine::SphereCollider>()->radius = 0.28f;
    auto* hh = head->addComponent<Hit_Head>();
    hh->RootObject = w;
    hh->damageManage = dm;
  }

  // HUD: the touch areas do the shooting; a way back to the menu.
  auto* canvas = ui.group("Canvas", nullptr, Rect::fill());
  auto* game = ui.group("GameUI", canvas, Rect::fill());
  ui.image("Crosshair", game, Rect::at(0.5f, 0.5f, 0, 0, 36, 36), {1, 1, 1}, "crosshair", 0.8f);
  ui.image("FireButton", game, {{1.0f, 1.0f}, {0, 0}, {200, 200}}, {0.7f, 0.2f, 0.15f}, "fire", 0.55f);
  ui.image("ZoomButton", game, {{1.0f, 1.0f}, {-200, 0}, {200, 200}}, {0.2f, 0.35f, 0.6f}, "zoom", 0.5f);
  auto* loaderObject = engine.createObject("SceneLoader 1");
  auto* loader = loaderObject->addComponent<kit::SceneLoader>();
  ui.button("Menu", game, Rect::at(0.0f, 1.0f, 30, -30, 220, 90), "MENU",
            {bind(loader, "LoadScene", engine::Value("MainMenuLive"))}, {0.3f, 0.3f, 0.35f});
  auto* mapCamera = engine.createObject("MapCamera");
  mapCamera->transform().localPosition = {0.0f, 180.0f, 0.0f};
  mapCamera->transform().localRotation = engine::yawPitch(0.0f, 89.0f);
  auto* mapCam = mapCamera->addComponent<engine::Camera>();
  mapCam->depth = -1;

  // First visit: how to turn and move, a demonstration, then the scene again without them.
  auto* intro = ui.group("Intro", canvas, Rect::fill());
  auto* rotation =
      ui.image("RotationTexture", intro, Rect::at(0.3f, 0.5f, 0, 0, 600, 400), {0.1f, 0.1f, 0.1f}, "help_rotate", 0.8f);
  ui.text("Text", &rotation->object(), Rect::fill(), "Drag in the middle of the screen to look around", 36.0f);
  rotation->object().setActive(false);
  auto* movement =
      ui.image("MovementTexture", intro, Rect::at(0.7f, 0.5f, 0, 0, 600, 400), {0.1f, 0.1f, 0.1f}, "help_move", 0.8f);
  ui.text("Text", &movement->object(), Rect::fill(), "Slide on the left to move; hold the red square to fire", 36.0f);
  movement->object().setActive(false);
  auto* demo = ui.group("Demo", intro, Rect::fill(), false);
  ui.text("Text", demo, Rect::at(0.5f, 1.0f, 0, -200, 1200, 60), "Watch: the hunter turns, aims and fires", 40.0f);
  auto* wait = ui.text("Wait", intro, Rect::at(0.5f, 0.0f, 0, 120, 900, 60), "Please wait...", 44.0f);
  wait->object().setActive(false);
  auto* tm = engine.createObject("TextureManager")->addComponent<textureManager>();
  tm->RotationTexture = &rotation->object();
  tm->MovementTexture = &movement->object();
  tm->GameUI = game;
  tm->MapCamera = mapCamera;
  tm->Demo = demo;
  tm->Wait = &wait->object();
}

}  // namespace wildpath::content
