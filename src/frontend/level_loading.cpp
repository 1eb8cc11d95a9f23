#include "frontend/level_loading.h"

#include <string>

#include "state/prefs_keys.h"
#include "state/ui_sound.h"

namespace wildpath {

void LevelLoading::start() {
  if (auto* loaderObject = engine().find("SceneLoader 1")) SceneLoad = loaderObject->getComponent<kit::SceneLoader>();
  auto& prefs = engine().prefs();
  if (prefs.getInt(keys::LevelComp) == 0) prefs.setInt(keys::LevelComp, 2);
  if (prefs.getInt(keys::Level) == 0) prefs.setInt(keys::Level, 1);
  // Only ever unlocks; "Level_Comp" reaches 12 after level 10, one past the last button.
  const int open = prefs.getInt(keys::LevelComp) - 1;
  for (int i = 0; i < open && static_cast<size_t>(i) < Levels.size(); ++i)
    if (Levels[i]) Levels[i]->interactable = true;
}

void LevelLoading::ButtonClick() { playUiSound(*this, ClickSound); }

void LevelLoading::SelectLevel(int LevelNum) {
  ButtonClick();
  engine().log().write(std::to_string(LevelNum));
  waitforadd(LevelNum);
}

void LevelLoading::waitforadd(int LevelNum) {
  startSequence(engine::Sequence().wait(0.5f).then([this, LevelNum] { LevelToLoad(LevelNum); }));
}

// The key is written first so that the gameplay scene always finds the new level.
void LevelLoading::LevelToLoad(int LevelNum) {
  engine().prefs().setInt(keys::LevelNumber, LevelNum);
  if (auto* loader = SceneLoad.get()) loader->LoadScene("GamePlayAnimals");
}

}  // namespace wildpath
