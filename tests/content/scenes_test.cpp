#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/catalog.h"
#include "controls/fps_input_controller.h"
#include "controls/look_sensitivity.h"
#include "game_scenes.h"
#include "mission/game_manager.h"
#include "mission/ui_controller.h"
#include "platform/engine/script.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/video_ads.h"
#include "state/prefs_keys.h"
#include "state/settings.h"
#include "wildlife/damage_manager.h"

namespace wildpath {
namespace {

using RealScenes = GameScenes;

TEST_F(RealScenes, EverySceneLoadsWithTheObjectsTheScriptsLookUp) {
  load("Splash");
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  load("MainMenuLive");
  EXPECT_NE(engine.find("SceneLoader 1"), nullptr);
  load("Main");
  EXPECT_EQ(engine.activeSceneName(), "MainMenuLive");
  engine.prefs().setInt(keys::LevelNumber, 3);
  load("GamePlayAnimals");
  for (const char* name : {"GameManager", "Player", "Pickup", "ButtonClick"})
    EXPECT_NE(engine.find(name), nullptr) << name;
  EXPECT_NE(engine.findWithTag("Player"), nullptr);
  // Only the chosen level's root is up, and it holds all of its targets.
  auto* gm = engine.find("GameManager")->getComponent<gameManager>();
  ASSERT_EQ(gm->Levels.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(gm->Levels[i]->activeSelf(), i == 2) << i;
  EXPECT_GE(engine.findObjectsOfType<DamageManager>().size(), static_cast<size_t>(gm->totalTargets));
  // Another level's root fills itself the first time it is switched on.
  EXPECT_EQ(gm->Levels[4]->child("Terrain"), nullptr);
  gm->Levels[4]->setActive(true);
  ASSERT_NE(gm->Levels[4]->child("Terrain"), nullptr);
  std::vector<DamageManager*> fifth;
  gm->Levels[4]->getComponentsInChildren(fifth);
  EXPECT_GE(fifth.size(), 13u);
  engine.prefs().setInt(keys::LevelNum, 5);
  load("WinterScene");
  // The hunter starts at the spot chosen on the objective panel.
  ASSERT_NE(engine.find("Hunter"), nullptr);
  EXPECT_TRUE(engine.findPath("Spots/Spot6")->activeSelf());
  EXPECT_EQ(engine.find("Hunter")->transform().position(), engine.findPath("Spots/Start6")->transform().position());
}

// A level number that names no level (never written, or out of range) switches on no level's
// root; the objective shows the scene's own values, and the stored number stays.
TEST_F(RealScenes, WithNoLevelChosenNoLevelIsSwitchedOnAndTheScenesValuesStay) {
  for (int stored : {0, 11, -3}) {
    SCOPED_TRACE(stored);
    engine.prefs().setInt(keys::LevelNumber, stored);
    load("GamePlayAnimals");
    auto* gm = engine.find("GameManager")->getComponent<gameManager>();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(gm->Levels[i]->activeInHierarchy()) << i;
    EXPECT_EQ(gm->totalTargets, 5);
    EXPECT_EQ(gm->gameTime, 70.0f);
    EXPECT_EQ(gm->LevelCash, 150);
    EXPECT_EQ(gm->objectiveTxt->text, "5");
    EXPECT_EQ(engine.prefs().getInt(keys::LevelNumber), stored);
  }
}

// The last kill of level 1, end to end: touch fire, bullet, hit zone, kill count, win sequence.
TEST_F(RealScenes, TheLastShotOfLevelOneWinsIt) {
  load("MainMenuLive");
  engine.prefs().setInt(keys::LevelNumber, 1);
  engine.prefs().setInt(keys::LevelComp, 2);  // as the level selection leaves it on a first run
  const int cash = engine.prefs().getInt(keys::Cash);
  engine.service<kit::VideoAds>().fill = false;  // the end ad is the interstitial
  load("GamePlayAnimals");
  auto* gm = engine.find("GameManager")->getComponent<gameManager>();
  gm->GameStart();
  run(0.5f);
  gm->totalDeaths = 4;  // four stags down already

  // Put the sight on the nearest animal's head and press fire.
  auto* player = engine.find("Player");
  auto* fps = player->getComponent<kit::FPSController>();
  DamageManager* target = nullptr;
  float best = 1e9f;
  for (DamageManager* dm : engine.findObjectsOfType<DamageManager>()) {
    float d = engine::distance(dm->transform().position(), fps->eyePosition());
    if (d < best) best = d, target = dm;
  }
  ASSERT_NE(target, nullptr);
  for (int shot = 0; shot < 5 && gm->totalDeaths < 5; ++shot) {
    fps->LookAt(target->object().child("Head")->getComponent<engine::Collider>()->bounds().center());
    player->getComponent<FPSInputController>()->Shoot();
    for (int f = 0; f < 120 && target->object().activeInHierarchy(); ++f) engine.step(dt);
  }
  ASSERT_EQ(gm->totalDeaths, 5);
  EXPECT_EQ(gm->deathCounter->text, "5 / 5");
  engine.step(dt);  // the completion check runs in the next frame tick
  EXPECT_TRUE(gm->isMissionCompleted);
  EXPECT_EQ(engine.prefs().getInt(keys::LevelComp), 3);
  EXPECT_GE(gm->KilledCash, 10);  // every hit pays
  EXPECT_EQ(engine.prefs().getInt(keys::Cash), cash + 150 + gm->KilledCash);
  EXPECT_FALSE(gm->MissionCompletePanel->activeSelf());
  run(1.0f);
  EXPECT_TRUE(gm->MissionCompletePanel->activeSelf());
  EXPECT_TRUE(gm->SummaryPanel->activeSelf());
  EXPECT_GT(engine.time().timeScale, 0.0f);
  engine.service<kit::AdNetwork>().takeCalls();
  run(1.5f);
  EXPECT_EQ(engine.time().timeScale, 0.0f);
  bool asked = false;
  for (const auto& call : engine.service<kit::AdNetwork>().takeCalls())
    if (call.find("showInterstitial") != std::string::npos) asked = true;
  EXPECT_TRUE(asked);
}

// The fire and zoom squares are drawn where their touch areas are, on every screen and after the
// screen changes under a running game.
TEST_F(RealScenes, TheFireAndZoomControlsAreDrawnOverTheirTouchAreas) {
  engine.prefs().setInt(keys::LevelNumber, 1);
  engine.prefs().setInt(keys::GameStart, 1);  // the winter hunt's introduction was seen
  for (const char* scene : {"GamePlayAnimals", "WinterScene"}) {
    SCOPED_TRACE(scene);
    engine.input().setScreenSize(1920, 1080);
    load(scene);
    if (auto* gm = engine.find("GameManager")) gm->getComponent<gameManager>()->GameStart();
    const std::string game = engine.find("HUD") ? "Canvas/HUD/GameUI/" : "Canvas/GameUI/";
    auto* controls = engine.find("Player")->getComponent<FPSInputController>();
    // The player's size and hand change under a running game too.
    for (auto [left, size] : {std::pair{0, 100}, {1, 150}, {0, 50}, {1, 100}}) {
      settings::write(engine.prefs(), settings::LeftHanded, left);
      settings::write(engine.prefs(), settings::TouchSize, size);
      for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {1920, 1080}, {2400, 1080}, {1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (left ? " left handed " : " ") +
                     std::to_string(size) + " %");
        engine.input().setScreenSize(w, h);
        engine.step(dt);
        const float side = 200.0f * size / 100.0f * engine::referenceScale(w, h);
        EXPECT_NEAR(controls->touchShoot.width(), side, 1e-3f);
        EXPECT_NEAR(controls->touchShoot.x(), left ? 0.0f : w - side, 1e-3f) << "fire sits in the firing hand's corner";
        EXPECT_NEAR(controls->touchZoom.x(), left ? side : w - 2.0f * side, 1e-3f);
        for (auto [name, area] :
             {std::pair{"FireButton", &controls->touchShoot}, {"ZoomButton", &controls->touchZoom}}) {
          const engine::SceneObject* drawn = engine.findPath(game + name);
          ASSERT_NE(drawn, nullptr) << name;
          const engine::ScreenRect r = engine::screenRect(*drawn, w, h);
          EXPECT_NEAR(r.min.x, area->x(), 1e-3f) << name;
          EXPECT_NEAR(r.min.y, area->y(), 1e-3f) << name;
          EXPECT_NEAR(r.max.x, area->x() + area->width(), 1e-3f) << name;
          EXPECT_NEAR(r.max.y, area->y() + area->height(), 1e-3f) << name;
        }
      }
    }
    settings::write(engine.prefs(), settings::LeftHanded, 0);
    settings::write(engine.prefs(), settings::TouchSize, 100);
  }
}

TEST_F(RealScenes, TheLevelsTurnTheViewWithTheLookSensitivityOfTheMenuAndOfTheirOwnSettings) {
  engine.prefs().setInt(settings::LookX.key, 180);
  engine.prefs().setInt(settings::LookY.key, 70);
  engine.prefs().setInt(keys::LevelNumber, 2);
  load("GamePlayAnimals");
  auto* fps = engine.find("Player")->getComponent<kit::FPSController>();
  EXPECT_FLOAT_EQ(fps->sensitivity, 1.8f);
  auto* hud = engine.find("HUD")->getComponent<UIController>();
  engine.find("GameManager")->getComponent<gameManager>()->GameStart();
  run(0.1f);
  hud->Settings();
  ASSERT_TRUE(engine.findPath("Canvas/HUD/SensitivityPanel/Pages/LookTab")->getComponent<engine::Button>()->click());
  auto* slider =
      engine.findPath("Canvas/HUD/SensitivityPanel/Pages/LookPage/Sensitivity")->getComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->value, 180.0f);
  ASSERT_TRUE(slider->slide(60.0f));
  step();
  EXPECT_FLOAT_EQ(fps->sensitivity, 0.6f);
  EXPECT_FLOAT_EQ(fps->sensitivityY, 0.7f);
  EXPECT_EQ(engine.prefs().getInt(settings::LookX.key), 60);
  // Invert Y flips the up-and-down look at once and keeps its strength.
  auto* invert = engine.findPath("Canvas/HUD/SensitivityPanel/Pages/LookPage/InvertY")->getComponent<engine::Toggle>();
  EXPECT_FALSE(invert->isOn);
  ASSERT_TRUE(invert->flip());
  step();
  EXPECT_FLOAT_EQ(fps->sensitivityY, -0.7f);
  EXPECT_EQ(engine.prefs().getInt(settings::InvertY.key), 1);
}

TEST_F(RealScenes, TheWinterHuntAppliesTheLookSettingsAndItsPanelChangesThem) {
  engine.prefs().setInt(settings::LookY.key, 150);
  engine.prefs().setInt(settings::InvertY.key, 1);
  engine.prefs().setInt(keys::GameStart, 1);  // the introduction was seen
  load("WinterScene");
  auto* fps = engine.find("Player")->getComponent<kit::FPSController>();
  EXPECT_FLOAT_EQ(fps->sensitivity, 1.0f);
  EXPECT_FLOAT_EQ(fps->sensitivityY, -1.5f);
  auto* slider =
      engine.findPath("Canvas/HUD/SensitivityPanel/Pages/LookPage/SensitivityY")->getComponent<engine::Slider>();
  engine.findPath("Canvas/HUD")->getComponent<UIController>()->Settings();
  ASSERT_TRUE(engine.findPath("Canvas/HUD/SensitivityPanel/Pages/LookTab")->getComponent<engine::Button>()->click());
  EXPECT_FLOAT_EQ(slider->value, 150.0f);
  ASSERT_TRUE(slider->slide(50.0f));
  step();
  EXPECT_FLOAT_EQ(fps->sensitivityY, -0.5f);
}

}  // namespace
}  // namespace wildpath
