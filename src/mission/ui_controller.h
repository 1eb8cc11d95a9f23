// The in-level HUD and menus: the ammunition display and its three-bullet top-up, the rifle-empty
// flag, pause and resume, the settings panel, retry, main menu, next level and upgrade gun. The
// back key (Escape) pauses a game in play and resumes it from the pause menu, as on a phone.
#pragma once

#include <string>

#include "platform/engine/script.h"

namespace kit {
class Rifle;
}

namespace wildpath {

class gameManager;

class UIController : public engine::Component {
  WP_COMPONENT(UIController)
 public:
  engine::SceneObject* PausePanel = nullptr;
  engine::SceneObject* SensitivityPanel = nullptr;
  engine::SceneObject* GamePlayUI = nullptr;
  /// The ammunition text last built.
  std::string stngBullets;
  engine::Text* BulletsText = nullptr;
  /// The HUD's flags that outlive scene loads: one set per engine, kept for its whole run.
  struct Flags {
    bool BulletsCheck = false;
    bool isPause = false;
    bool isNext = false;
    bool isUpgradeGun = false;
  };
  /// Magazine and reserve are both empty.
  static bool& BulletsCheck(engine::Engine& e) { return e.service<Flags>().BulletsCheck; }
  /// The pause menu is open.
  static bool& isPause(engine::Engine& e) { return e.service<Flags>().isPause; }
  /// The level was left by the next-level control (read by the main menu).
  static bool& isNext(engine::Engine& e) { return e.service<Flags>().isNext; }
  /// The level was left by the upgrade-gun control (read by the main menu).
  static bool& isUpgradeGun(engine::Engine& e) { return e.service<Flags>().isUpgradeGun; }
  engine::AudioSource* ClickSound = nullptr;

  void start() override;
  /// Watches the back key.
  void update() override;

  void Pause();
  void Resume();
  void Settings();
  void OK();
  void Retry();
  void MainMenu();
  void Next();
  void UpgradeGun();
  /// The click sound, when "Sound" is 1.
  void ButtonClick();
  /// The 0.1 s ammunition tick: display, top-up, empty flag.
  void GunBullets();

  static void describe(engine::ClassBuilder<UIController>& c);

 private:
  void setMissionView(bool on);
  void setPlayerInput(bool on);
  gameManager* GameManger = nullptr;
  kit::Rifle* GunManager = nullptr;
  bool backHeld_ = false;
};

}  // namespace wildpath
