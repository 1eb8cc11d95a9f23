/*
 * Prepares the scene from the stored level number in two steps: creation raises an extra terrain,
 * then start picks the environment group, moves the player and sets the sky. Each step reads the
 * number from the prefs itself, so they share no state. A level outside 1 to 3 and 7 to 9 changes
 * nothing here, and an unassigned object is skipped.
 */
#include "mission/scene_manager.h"

#include "state/prefs_keys.h"

namespace wildpath {

void sceneManager::onCreate() {
  // The extra terrains go up before any start step of the scene.
  const int level = engine().prefs().getInt(keys::LevelNumber);
  if (level == 2 && TerrainOne)
    TerrainOne->setActive(true);
  else if (level == 8 && TerrainTwo)
    TerrainTwo->setActive(true);
}

void sceneManager::start() {
  const int level = engine().prefs().getInt(keys::LevelNumber);
  engine::RenderSettings& render = engine().renderSettings();
  // Copies the position alone, so the player keeps its own rotation.
  auto place = [this](engine::SceneObject* marker) {
    if (Player && marker) Player->transform().setPosition(marker->transform().position());
  };
  if (level >= 1 && level <= 3) {
    if (LevelOne) LevelOne->setActive(true);
    place(PlayerPointOne);
    // The last arm can only be level 3, since the enclosing range admits nothing else: 1 gives
    // 0.9, 2 gives 3.0, 3 gives 2.25.
    render.ambientIntensity = level == 1 ? 0.9f : level == 2 ? 3.0f : 2.25f;
    render.skyMaterial = SkyBoxOne;
  } else if (level >= 7 && level <= 9) {
    if (LevelTwo) LevelTwo->setActive(true);
    place(PlayerPointTwo);
    // Levels 7 and 8 leave the effect in whatever state the scene gave it.
    if (level == 9 && fx) fx->setActive(false);
    render.skyMaterial = SkyBoxTwo;  // this group keeps the scene's ambient light
  }
}

void sceneManager::describe(engine::ClassBuilder<sceneManager>& c) {
  c.field("LevelOne", &sceneManager::LevelOne, "environment group of levels 1 to 3");
  c.field("LevelTwo", &sceneManager::LevelTwo, "environment group of levels 7 to 9");
  c.field("PlayerPointOne", &sceneManager::PlayerPointOne, "start marker of group one");
  c.field("PlayerPointTwo", &sceneManager::PlayerPointTwo, "start marker of group two");
  c.field("Player", &sceneManager::Player, "the object placed on the start marker");
  c.field("fx", &sceneManager::fx, "effect object that level 9 switches off");
  c.field("SkyBoxOne", &sceneManager::SkyBoxOne, "sky of levels 1 to 3");
  c.field("SkyBoxTwo", &sceneManager::SkyBoxTwo, "sky of levels 7 to 9");
  c.field("TerrainOne", &sceneManager::TerrainOne, "extra terrain of level 2");
  c.field("TerrainTwo", &sceneManager::TerrainTwo, "extra terrain of level 8");
}

}  // namespace wildpath
