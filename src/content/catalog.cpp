#include "content/catalog.h"

#include "platform/engine/engine.h"

namespace wildpath::content {

// The scenes and classes arrive with the level data; until then the game has no scenes.
void registerGame(engine::Engine& engine) { (void)engine; }

}  // namespace wildpath::content
