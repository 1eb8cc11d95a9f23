// "WinterScene": the hunt on foot in the snow. Walkers roam the field on their own; the hunter
// plays the objective of the spot chosen on the level-objective panel. The first visit shows the
// 25 s introduction.
#include <cmath>

#include "audio/sound_controller.h"
#include "content/audio_clips.h"
#include "content/hud_builder.h"
#include "content/level_data.h"
#include "content/player_builder.h"
#include "content/scene_start.h"
#include "content/scenes.h"
#include "content/terrain_builder.h"
#include "content/ui_builder.h"
#include "content/wildlife_builder.h"
#include "frontend/set_level.h"
#include "mission/game_manager.h"
#include "mission/intro_demo.h"
#include "mission/spot_objective.h"
#include "mission/texture_manager.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/score_keeper.h"
#include "state/prefs_keys.h"
#include "wildlife/damage_manager.h"
#include "wildlife/enemy.h"
#include "wildlife/hit_body.h"
#include "wildlife/hit_head.h"
#include "wildlife/hit_reaction.h"

namespace wildpath::content {

namespace {

constexpr int kWalkers = 60;

// The yaw that looks from a point of the field toward its middle, degrees.
float towardMiddle(engine::Vec2 from) { return glm::degrees(std::atan2(-from.x, -from.y)); }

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

// Walkers roam toward random points of the field; they are targets too.
void addWalkers(engine::Engine& engine, WildlifeBuilder& wild) {
  auto* walkers = engine.createObject("Walkers");
  const char* kinds[] = {"wolf", "boar", "stag"};
  for (int i = 0; i < kWalkers; ++i) {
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
    w->addComponent<HitReaction>();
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
}

// A spot asks for head shots too: a counter under the kills, a line on the objective panel.
void addHeadShotCounters(UiBuilder& ui, gameManager& gm) {
  const engine::Vec3 gold{1.0f, 0.85f, 0.35f};
  ui.text("HeadShotsLabel", gm.GameUI, Rect::at(0.0f, 1.0f, 170, -150, 260, 40), "HEAD SHOTS", 28.0f,
          engine::Text::Align::Left, gold);
  gm.headShotCounter = ui.text("HeadShots", gm.GameUI, Rect::at(0.0f, 1.0f, 170, -195, 260, 56), "0 / 0", 48.0f,
                               engine::Text::Align::Left);
  // On the objective's columns (they meet 80 right of the middle), the rows above lifted so the
  // third clears START.
  for (const char* name : {"KillLabel", "Kills", "CashLabel", "Cash"})
    if (engine::SceneObject* row = gm.Objective->child(name))
      row->getComponent<engine::RectLayout>()->offset.y += 15.0f;
  ui.text("HeadShotLabel", gm.Objective, Rect::leftOf(0.5f, 0.5f, 80, -85, 400, 60), "Head shots:", 40.0f,
          engine::Text::Align::Right);
  auto* needed = ui.text("HeadShotsNeeded", gm.Objective, Rect::rightOf(0.5f, 0.5f, 110, -85, 300, 60), "0", 48.0f,
                         engine::Text::Align::Left);
  if (const SpotObjective* o = spotObjective(ui.engine().prefs().getInt(keys::LevelNum)))
    needed->text = std::to_string(o->headShots);
}

// First visit: how to turn and move, and the hunter showing how it is done, for 25 s; then the
// scene again without them. The cards sit low, clear of each other and of the demonstration.
void buildIntro(engine::Engine& engine, const PlayerParts& player, engine::SceneObject* hud,
                engine::SceneObject* mapCamera) {
  UiBuilder ui(engine);
  auto* intro = ui.group("Intro", nullptr, Rect::fill());
  auto card = [&](const std::string& name, float x, const char* sprite, const std::string& text) {
    auto* image = ui.image(name, intro, Rect::centered(0.5f, 0.0f, x, 230, 640, 360), {0.1f, 0.1f, 0.1f}, sprite, 0.8f);
    ui.text("Text", &image->object(), Rect::centered(0.5f, 0.0f, 0, 50, 600, 100), text, 32.0f);
    image->object().setActive(false);
    return &image->object();
  };
  // Each card on the side its hand works: moving on the left, looking and FIRE on the right.
  auto* rotation = card("RotationTexture", 340.0f, "help_rotate", "Drag in the middle of the screen to look around");
  auto* movement =
      card("MovementTexture", -340.0f, "help_move", "Slide on the left to move; hold the red FIRE circle to fire");
  auto* demo = ui.group("Demo", intro, Rect::fill(), false);
  ui.text("Text", demo, Rect::centered(0.5f, 1.0f, 0, -120, 1200, 70), "Watch: the hunter turns, aims and fires",
          44.0f);
  auto* show = demo->addComponent<IntroDemo>();
  show->controller = player.controller;
  show->gunHolder = player.gunHolder;
  show->gunView = player.gunView;
  auto* wait = ui.text("Wait", intro, Rect::centered(0.5f, 0.5f, 0, 0, 900, 70), "Please wait...", 48.0f);
  wait->object().setActive(false);
  auto* tm = engine.createObject("TextureManager")->addComponent<textureManager>();
  tm->RotationTexture = rotation;
  tm->MovementTexture = movement;
  tm->GameUI = hud;
  tm->MapCamera = mapCamera;
  tm->Demo = demo;
  tm->Wait = &wait->object();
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
  engine.renderSettings().daylight = daylightNamed(loadDaylights(), "snow");

  auto* click = engine.createObject("ButtonClick");
  click->addComponent<engine::AudioSource>()->clip = clips::click();

  // The mission controller first: the HUD and the targets find it by name. It plays the spot's
  // objective and pays its cash.
  auto* gm = engine.createObject("GameManager")->addComponent<gameManager>();
  gm->spotHunt = true;
  // A spot outside the table keeps the first spot's objective, as the hunter keeps its marker.
  const SpotObjective& first = *spotObjective(0);
  gm->totalTargets = first.kills;
  gm->gameTime = first.seconds;
  gm->LevelCash = first.cash;
  gm->headShotTargets = first.headShots;

  auto* field = engine.createObject("SnowField");
  // Centred on the origin, where the walkers pick their targets, and fenced all round.
  const float half = snow.size * 0.5f;
  std::vector<engine::Vec2> ringOnField;
  ringOnField.reserve(ring.size());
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
    // Open toward the middle of the field, where the hunter looks out.
    area->transform().localRotation = engine::yawPitch(towardMiddle(ring[i]), 0.0f);
    auto* marker = engine.createObject("Start" + std::to_string(i + 1), spots);
    // The hunter stands just out in front of the hide, so its posts never block the view.
    marker->transform().localPosition = wild.onGround(ring[i] * (1.0f - 2.4f / glm::length(ring[i])), 0.2f);
    areas.push_back(area);
    markers.push_back(marker);
  }

  auto* hunter = engine.createObject("Hunter");
  hunter->transform().localPosition = markers[0]->transform().position();
  PlayerParts player = buildPlayer(engine, hunter, rifles, {0.0f, 0.0f, 0.0f});
  // Facing the middle of the field, where the walkers gather.
  const int spot = engine.prefs().getInt(keys::LevelNum);
  const engine::Vec2 from = ring[spot >= 0 && spot < 12 ? spot : 0];
  player.controller->yaw = towardMiddle(from);
  gm->GunView = player.gunView;
  auto* placer = engine.createObject("LevelPlacer")->addComponent<SetLevel>();
  placer->Levels = areas;
  placer->PlayerPosition = markers;
  placer->Player = hunter;
  engine.createObject("SceneStart")->addComponent<SceneStart>()->onStart = {bind(placer, "SetLevels")};
  engine.createObject("ScoreKeeper")->addComponent<kit::ScoreKeeper>();
  addWalkers(engine, wild);

  // The hunt's sound: the winter wind, paused and resumed with the HUD; on an object of its own, so
  // it blows through the introduction too, while the HUD is hidden.
  const SpotObjective* objective = spotObjective(spot);
  std::string title = "Winter hunt, spot " + std::to_string(spot + 1);
  if (objective) title += ": clear the area in " + std::to_string(static_cast<int>(objective->seconds)) + " s";
  HudParts hud = buildHud(engine, *gm, *player.input, title);
  addLookSettings(hud, player.controller);
  auto* ambience = engine.createObject("Ambience");
  auto* wind = ambience->addComponent<engine::AudioSource>();
  wind->clip = clips::ambience("snow");
  wind->loop = true;
  ambience->addComponent<soundController>();
  addHeadShotCounters(ui, *gm);

  auto* mapCamera = engine.createObject("MapCamera");
  mapCamera->transform().localPosition = {0.0f, 180.0f, 0.0f};
  mapCamera->transform().localRotation = engine::yawPitch(0.0f, 89.0f);
  auto* mapCam = mapCamera->addComponent<engine::Camera>();
  mapCam->depth = -1;

  buildIntro(engine, player, hud.canvas, mapCamera);
}

}  // namespace wildpath::content
