/*
 * Runs a level's HUD and menus. start() clears flags that are kept for the whole engine run, then
 * a 0.1 s tick builds the ammunition text and refills an empty magazine, while update() turns the
 * Escape key into Pause() or Resume(). The button handlers swap panels and set the engine's time
 * scale. Next() and UpgradeGun() set a flag before they load the main menu.
 */
#include "mission/ui_controller.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "mission/game_manager.h"
#include "mission/player_input.h"
#include "platform/kit/path_mover.h"
#include "platform/kit/rifle.h"
#include "state/ui_sound.h"

namespace wildpath {

namespace {

constexpr int kTopUp = 3;

// A null pointer is skipped, so the handlers can pass a panel the scene never set.
void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void UIController::start() {
  if (engine::SceneObject* gm = engine().find("GameManager")) GameManger = gm->getComponent<gameManager>();
  setActive(PausePanel, false);
  // The flags outlive the previous scene; this level starts clean.
  isPause(engine()) = false;
  BulletsCheck(engine()) = false;
  isNext(engine()) = false;
  isUpgradeGun(engine()) = false;
  invokeRepeating([this] { GunBullets(); }, 0.1f);
  if (engine::SceneObject* click = engine().find("ButtonClick"))
    ClickSound = click->getComponent<engine::AudioSource>();
  // A back key still held from the scene before is no press in this one.
  backHeld_ = engine().input().getKey(engine::Key::Escape);
}

void UIController::update() {
  const bool held = engine().input().getKey(engine::Key::Escape);
  const bool pressed = held && !backHeld_;
  // Stored before any return, so a held key gives one press: with held true on three frames
  // running, pressed is true on the first alone.
  backHeld_ = held;
  if (!pressed) return;
  auto shown = [](const engine::SceneObject* o) { return o && o->activeInHierarchy(); };
  // Only the two states the pause menu joins: the settings panel, the objective and the end
  // panels keep their own ways on.
  if (shown(SensitivityPanel)) return;
  if (shown(PausePanel))
    Resume();
  else if (shown(GamePlayUI))
    Pause();
}

void UIController::GunBullets() {
  // Looked up every tick so that a rifle switched by the weapon kit is followed.
  engine::SceneObject* gun = engine().findWithTag("Gun");
  // With no rifle found the tick ends below and the display keeps its last text.
  GunManager = gun ? gun->getComponent<kit::Rifle>() : nullptr;
  if (!GunManager) return;
  kit::Rifle& rifle = *GunManager;

  // Built before the top-up: the display shows the counts the tick found.
  stngBullets = ' ';
  stngBullets += std::to_string(rifle.reserve);
  stngBullets += '/';
  stngBullets += std::to_string(rifle.magazine);
  if (rifle.magazine <= 0 && rifle.reserve >= 1) {
    // Load only what the reserve holds, so it never goes below 0.
    const int load = std::min(kTopUp, rifle.reserve);
    // The magazine is empty here, so the load replaces its count. Reserve 7 gives load 3, leaving
    // 4 and 3; reserve 2 gives load 2, leaving 0 and 2. This tick still shows " 7/0" or " 2/0",
    // the next one the new counts.
    rifle.reserve -= load;
    rifle.magazine = load;
  } else if (rifle.magazine <= 0 && rifle.reserve <= 0) {
    // On the first empty tick the flag is false, so it is set and the text goes out once; later
    // empty ticks return here. This method never clears the flag, start() does.
    if (BulletsCheck(engine())) return;  // the display keeps its last text
    BulletsCheck(engine()) = true;
  }
  if (BulletsText) BulletsText->text = stngBullets;
}

void UIController::setMissionView(bool on) {
  if (!GameManger) return;
  setActive(GameManger->AsActionCam, on);
  setActive(GameManger->GunView, on);
}

void UIController::setPlayerInput(bool on) { setPlayerTouchInput(engine(), on); }

namespace {

void setPathMover(engine::Engine& engine, bool on) {
  if (engine::SceneObject* pickup = engine.find("Pickup"))
    if (auto* mover = pickup->getComponent<kit::PathMover>()) mover->setEnabled(on);
}

}  // namespace

void UIController::Pause() {
  ButtonClick();
  setActive(PausePanel, true);
  setActive(GamePlayUI, false);
  setMissionView(false);
  engine().setTimeScale(0.0f);
  setPathMover(engine(), false);
  isPause(engine()) = true;
  setPlayerInput(false);
  object().sendMessageUpwards("SoundPause");
  if (AdsManager* ads = AdsManager::Instance(engine())) ads->ShowVideoAddOrInterstitial();
}

// Undoes the state set by Pause(): panels, mission view, time scale, path mover, flag and input. A
// state added to one method needs its opposite in the other, as the back key switches between
// them.
void UIController::Resume() {
  setActive(GamePlayUI, true);
  setActive(PausePanel, false);
  setMissionView(true);
  engine().setTimeScale(1.0f);
  setPathMover(engine(), true);
  ButtonClick();
  isPause(engine()) = false;
  setPlayerInput(true);
  object().sendMessageUpwards("SoundResume");
}

// Only the panels and the time scale change; isPause, the mission view and player input stay as
// they were, so OK() has just those two to restore.
void UIController::Settings() {
  ButtonClick();
  engine().setTimeScale(0.0f);
  setActive(GamePlayUI, false);
  setActive(SensitivityPanel, true);
}

void UIController::OK() {
  ButtonClick();
  engine().setTimeScale(1.0f);
  setActive(GamePlayUI, true);
  setActive(SensitivityPanel, false);
}

void UIController::Retry() {
  // Pause() left the scale at 0 and start() does not set it, so without this a retry from the
  // pause menu would begin frozen.
  engine().setTimeScale(1.0f);
  ButtonClick();
  setActive(PausePanel, false);
  engine().loadScene(engine().activeSceneIndex());
}

void UIController::MainMenu() {
  ButtonClick();
  engine().loadScene("MainMenuLive");
}

void UIController::Next() {
  ButtonClick();
  // The flag lives in an engine service, not in this component, so it outlasts the scene being
  // left; the next level's start() resets it.
  isNext(engine()) = true;
  engine().loadScene("MainMenuLive");
  // The load takes effect at the end of the frame, so this still runs.
  engine().setTimeScale(1.0f);
}

void UIController::UpgradeGun() {
  ButtonClick();
  isUpgradeGun(engine()) = true;
  engine().loadScene("MainMenuLive");
}

void UIController::ButtonClick() { playUiSound(*this, ClickSound); }

void UIController::describe(engine::ClassBuilder<UIController>& c) {
  c.field("PausePanel", &UIController::PausePanel, "the pause menu");
  c.field("SensitivityPanel", &UIController::SensitivityPanel, "the in-level settings panel");
  c.field("GamePlayUI", &UIController::GamePlayUI, "the in-play HUD root");
  c.field("stngBullets", &UIController::stngBullets, "the ammunition text last built");
  c.field("BulletsText", &UIController::BulletsText, "the ammunition display");
  // The flags are registered through their accessors, since the values belong to the engine.
  c.staticField("BulletsCheck", &UIController::BulletsCheck, "kept for the run: magazine and reserve both empty");
  c.staticField("isPause", &UIController::isPause, "kept for the run: the pause menu is open");
  c.staticField("isNext", &UIController::isNext, "kept for the run: the level was left by the next-level control");
  c.staticField("isUpgradeGun", &UIController::isUpgradeGun, "kept for the run: the level was left to upgrade the gun");
  c.field("ClickSound", &UIController::ClickSound, "source whose clip is the click sound");
  c.op("Pause", &UIController::Pause, "open the pause menu and freeze the game");
  c.op("Resume", &UIController::Resume, "close the pause menu and play on");
  c.op("Settings", &UIController::Settings, "open the in-level settings panel");
  c.op("OK", &UIController::OK, "close the in-level settings panel");
  c.op("Retry", &UIController::Retry, "load this scene again");
  c.op("MainMenu", &UIController::MainMenu, "load the main menu");
  c.op("Next", &UIController::Next, "to the main menu for the next level");
  c.op("UpgradeGun", &UIController::UpgradeGun, "to the main menu for a better rifle");
  c.op("ButtonClick", &UIController::ButtonClick, "play the click sound");
  c.op("GunBullets", &UIController::GunBullets, "the ammunition tick: display, top-up, empty flag");
}

}  // namespace wildpath
