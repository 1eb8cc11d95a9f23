/*
 * Registers the script classes on an engine, then five scenes, each as a name, a number and its
 * build function.
 */
#include "content/catalog.h"

#include "content/player_calls.h"
#include "content/scenes.h"
#include "platform/engine/engine.h"

namespace wildpath::content {

void registerClasses(engine::Engine& engine);

void registerGame(engine::Engine& engine) {
  registerClasses(engine);
  auto& scenes = engine.scenes();
  scenes.add("Splash", 0, buildSplash);
  scenes.add("MainMenuLive", 1, buildMainMenu);
  scenes.add("GamePlayAnimals", 2, buildGameplay);
  scenes.add("WinterScene", 3, buildWinter);
  scenes.add("MigrationHunt", 4, buildMigration);
  // The gun store's back command loads "Main": the main menu.
  scenes.alias("Main", "MainMenuLive");
  // Passes the whole of kPlayerCalls, so an entry added there is included here without a second
  // list.
  scenes.requireOperations("Player", "callOnPlayer", {kPlayerCalls.begin(), kPlayerCalls.end()});
}

}  // namespace wildpath::content
