// The builders of the game's scenes. Each reads its data files first, so a broken file stops the
// load before anything is made.
#pragma once

namespace engine {
class Engine;
}

namespace wildpath::content {

void buildSplash(engine::Engine& engine);
void buildMainMenu(engine::Engine& engine);
void buildGameplay(engine::Engine& engine);
void buildWinter(engine::Engine& engine);
void buildMigration(engine::Engine& engine);

}  // namespace wildpath::content
