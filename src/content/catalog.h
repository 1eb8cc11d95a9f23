// The game's content: every scene in the build and every script class, registered on an engine.
#pragma once

namespace engine {
class Engine;
}

namespace wildpath::content {

/// Adds the game's scenes to engine.scenes() and its script classes to engine.classes().
/// The driver, autoplay and the window all call it once on a fresh engine.
void registerGame(engine::Engine& engine);

}  // namespace wildpath::content
