// The gameplay scene's canvas: the HUD, the objective panel, the pause and settings panels and
// the win, loss and summary panels, wired to the mission controller and the HUD controller.
#pragma once

#include "platform/engine/script.h"

namespace kit {
class FPSController;
}

namespace wildpath {
class gameManager;
class UIController;
class FPSInputController;
class BreathGauge;
class HudView;
class LookSensitivity;
}  // namespace wildpath

namespace wildpath::content {

struct HudParts {
  engine::SceneObject* canvas = nullptr;
  UIController* hud = nullptr;
  /// The settings panel's look settings, given their controller by the scene.
  LookSensitivity* look = nullptr;
  /// The hold-breath control's gauge, given its controller by the scene.
  BreathGauge* breath = nullptr;
  /// Hides the in-play HUD in the bullet view; its camera and rifles are the caller's to set.
  HudView* view = nullptr;
};

/// Builds the canvas and fills the scene fields of gm and the touch controls' slider.
HudParts buildHud(engine::Engine& engine, gameManager& gm, FPSInputController& input, const std::string& levelName);

/// The look settings of the menu, applied to controller and changed on the HUD's settings panel.
void addLookSettings(const HudParts& hud, kit::FPSController* controller);

/// The controls help of the pause menu: touch, the keys as the player bound them (those the window
/// gets: keyboard::KeptKeys), the gamepad.
std::string controlsHelp(engine::Engine& engine);

}  // namespace wildpath::content
