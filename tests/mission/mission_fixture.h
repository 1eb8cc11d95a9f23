// A small gameplay scene built in code: the mission controller with its panels, texts and ten level
// roots, the HUD, the vehicle, the player and one rifle. Registered as "GamePlayAnimals" so that
// Retry (reload by build index) and the menu loads work as in the game.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "mission/game_manager.h"
#include "mission/ui_controller.h"
#include "platform/engine/script.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/path_mover.h"
#include "platform/kit/rifle.h"
#include "platform/kit/video_ads.h"
#include "state/prefs_keys.h"

namespace wildpath::test {

/// Stands in for the touch controls: the mission reaches them by this class name.
class FPSInputController : public engine::Component {
  WP_COMPONENT(FPSInputController)
};

/// Sits above the HUD and records the sound messages sent up to it.
class SoundProbe : public engine::Component {
  WP_COMPONENT(SoundProbe)
 public:
  std::vector<std::string> received;
  void SoundPause() { received.push_back("SoundPause"); }
  void SoundResume() { received.push_back("SoundResume"); }
  static void describe(engine::ClassBuilder<SoundProbe>& c) {
    c.op("SoundPause", &SoundProbe::SoundPause, "record");
    c.op("SoundResume", &SoundProbe::SoundResume, "record");
  }
};

// Values the scene gives before the level table writes anything.
inline constexpr int kSceneTargets = 3;
inline constexpr float kSceneTime = 42.0f;
inline constexpr int kSceneCash = 77;
inline constexpr float kSceneSpeed = 0.5f;
inline constexpr int kSceneWaypoint = 2;
inline constexpr float kFrame = 1.0f / 60.0f;

inline engine::Text* addText(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                             const std::string& text = "") {
  auto* t = e.createObject(name, parent)->addComponent<engine::Text>();
  t->text = text;
  return t;
}

inline void buildMissionScene(engine::Engine& e) {
  auto* gmObject = e.createObject("GameManager");
  auto* gm = gmObject->addComponent<gameManager>();
  auto panel = [&](const char* name) { return e.createObject(name); };
  gm->MissionCompletePanel = panel("MissionCompletePanel");
  gm->GameOverPanel = panel("GameOverPanel");
  gm->SummaryPanel = panel("SummaryPanel");
  gm->GameUI = panel("GameUI");
  gm->Objective = panel("Objective");
  gm->GunView = panel("GunView");
  gm->AsActionCam = panel("AsActionCam");
  gm->btnUpgradeGun = panel("btnUpgradeGun");
  gm->AsActionCam->setActive(false);
  gm->Objective->setActive(false);
  gm->MissionCompletePanel->setActive(true);
  for (int i = 1; i <= 10; ++i) {
    auto* root = e.createObject("Level" + std::to_string(i));
    root->setActive(false);
    gm->Levels.push_back(root);
  }
  gm->totalTargets = kSceneTargets;
  gm->gameTime = kSceneTime;
  gm->LevelCash = kSceneCash;
  gm->deathCounter = addText(e, "deathCounter", gm->GameUI);
  gm->Timer = addText(e, "Timer", gm->GameUI, "scene clock");
  gm->objectiveTxt = addText(e, "objectiveTxt", gm->Objective);
  gm->objectiveLvlCashTxt = addText(e, "objectiveLvlCashTxt", gm->Objective);
  gm->reasonTxt = addText(e, "reasonTxt", gm->GameOverPanel);
  gm->_Targets = addText(e, "_Targets", gm->SummaryPanel);
  gm->_Achieved = addText(e, "_Achieved", gm->SummaryPanel);
  gm->_LevelCash = addText(e, "_LevelCash", gm->SummaryPanel);
  gm->_KilledCash = addText(e, "_KilledCash", gm->SummaryPanel);
  gm->_TotalCash = addText(e, "_TotalCash", gm->SummaryPanel);
  for (const char* name : {"Birds", "Wind"}) {
    auto* s = e.createObject(name)->addComponent<engine::AudioSource>();
    s->setClip(engine::makeClip(name, 10.0f));
    s->loop = true;
    gm->BgSound.push_back(s);
  }

  auto* pickup = e.createObject("Pickup");
  auto* mover = pickup->addComponent<kit::PathMover>();
  mover->speed = kSceneSpeed;
  mover->startWaypoint = kSceneWaypoint;
  mover->followTerrain = false;
  for (int i = 0; i < 8; ++i) {
    auto* point = e.createObject("Waypoint" + std::to_string(i));
    point->transform().setPosition(engine::Vec3(10.0f * i, 0.0f, 0.0f));
    mover->waypoints.push_back(point);
  }
  auto* player = e.createObject("Player", pickup);
  player->setTag("Player");
  player->addComponent<kit::FPSController>();
  player->addComponent<FPSInputController>();
  auto* rifle = e.createObject("Rifle", player);
  rifle->setTag("Gun");
  rifle->addComponent<kit::Rifle>();

  auto* canvas = e.createObject("Canvas");
  canvas->addComponent<SoundProbe>();
  auto* hudObject = e.createObject("HUD", canvas);
  hudObject->addComponent<engine::AudioSource>();
  auto* hud = hudObject->addComponent<UIController>();
  hud->PausePanel = e.createObject("PausePanel", canvas);
  hud->SensitivityPanel = e.createObject("SensitivityPanel", canvas);
  hud->SensitivityPanel->setActive(false);
  hud->GamePlayUI = gm->GameUI;
  hud->BulletsText = addText(e, "BulletsText", gm->GameUI, "scene bullets");
  auto* click = e.createObject("ButtonClick")->addComponent<engine::AudioSource>();
  click->setClip(engine::makeClip("click", 0.1f));
}

/// Each test gets a fresh engine (with its own run-wide flags) and a registered gameplay scene.
class MissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().add("Main", 0, [](engine::Engine&) {});
    engine.scenes().add("MainMenuLive", 1, [](engine::Engine& e) { e.createObject("Menu"); });
    engine.scenes().add("GamePlayAnimals", 2, buildMissionScene);
  }

  /// Load the gameplay scene for a level as the driver does: creation, then the start steps.
  void loadLevel(int level) {
    if (level != 0) engine.prefs().setInt(keys::LevelNumber, level);
    ASSERT_TRUE(engine.loadSceneNow("GamePlayAnimals"));
    engine.runStarts();
  }
  /// Load and start the mission, as the objective panel's start control does.
  void startLevel(int level) {
    loadLevel(level);
    gm().GameStart();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  /// Step whole frames until at least `seconds` of unscaled time have passed.
  void run(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

  gameManager& gm() { return *engine.find("GameManager")->getComponent<gameManager>(); }
  UIController& hud() { return *engine.find("HUD")->getComponent<UIController>(); }
  kit::Rifle& rifle() { return *engine.findWithTag("Gun")->getComponent<kit::Rifle>(); }
  kit::PathMover& mover() { return *engine.find("Pickup")->getComponent<kit::PathMover>(); }
  engine::Component& touchInput() { return *engine.find("Player")->getComponent<FPSInputController>(); }
  kit::FPSController& fpsController() { return *engine.find("Player")->getComponent<kit::FPSController>(); }
  /// An object by name, active or not.
  engine::SceneObject& named(const std::string& name) {
    const auto& all = engine.allNamed(name);
    if (all.empty()) {
      ADD_FAILURE() << "no object " << name << " in scene " << engine.activeSceneName();
      return *engine.createObject("missing " + name);
    }
    return *all.front();
  }
  bool active(const std::string& name) { return named(name).activeInHierarchy(); }
  const std::string& text(const std::string& name) { return named(name).getComponent<engine::Text>()->text; }
  int cash() { return engine.prefs().getInt(keys::Cash); }
  /// Full-screen ads asked for since the last call: each ask checks the video service first.
  int fullScreenAdAsks() {
    int n = 0;
    for (const std::string& call : engine.service<kit::VideoAds>().takeCalls())
      if (call.rfind("VideoAds.isReady", 0) == 0) ++n;
    return n;
  }
  bool logged(const std::string& line) {
    for (const std::string& l : engine.log().lines())
      if (l == line) return true;
    return false;
  }

  engine::Engine engine;
};

}  // namespace wildpath::test
