// The level buttons of the menu scene: unlocks the buttons of the open levels when the scene
// starts, and on a press stores the 1-based level under "Level Number" half a second later and
// has the scene loader bring up "GamePlayAnimals" behind its loading screen.
#pragma once

#include <vector>

#include "platform/engine/script.h"
#include "platform/kit/scene_loader.h"

namespace wildpath {

class LevelLoading : public engine::Component {
  WP_COMPONENT(LevelLoading)
 public:
  /// The level buttons in level order: entry i is level i + 1.
  std::vector<engine::Button*> Levels;
  /// Holds the click clip.
  engine::AudioSource* ClickSound = nullptr;

  /// Finds the scene loader, writes the progress defaults and unlocks the open levels' buttons.
  void start() override;

  /// A level button: click, log the level, launch it 0.5 s later.
  void SelectLevel(int LevelNum);
  /// Click sound on the own source, when "Sound" is 1.
  void ButtonClick();
  /// Store the level under "Level Number", then load "GamePlayAnimals".
  void LevelToLoad(int LevelNum);
  /// The launch sequence: wait 0.5 s, then LevelToLoad.
  void waitforadd(int LevelNum);

  static void describe(engine::ClassBuilder<LevelLoading>& c) {
    c.field("Levels", &LevelLoading::Levels, "level buttons, entry i is level i + 1");
    c.field("ClickSound", &LevelLoading::ClickSound, "holds the click clip");
    c.op("SelectLevel", &LevelLoading::SelectLevel, "launch a 1-based level after 0.5 s");
    c.op("ButtonClick", &LevelLoading::ButtonClick, "play the click sound");
    c.op("LevelToLoad", &LevelLoading::LevelToLoad, "store the level and load the gameplay scene");
    c.op("waitforadd", &LevelLoading::waitforadd, "start the launch sequence for a level");
  }

 private:
  engine::WeakRef<kit::SceneLoader> SceneLoad;
};

}  // namespace wildpath
