// The range: one animal or bird side on down a flat meadow at noon, 50, 150 or 250 m away, seen
// through the starting rifle's scope at its closest zoom, as a hunter would see it in play. The
// window's gallery pictures them all; nothing of the game's flow loads them.
#pragma once

namespace engine {
class Engine;
}

namespace wildpath::content {

/// "Range_<species>_<50|150|250>" from build index 100 (the species as its model is named:
/// "stag", "duck"), and "Range_empty": the meadow with nothing on it.
void registerRangeScenes(engine::Engine& engine);

}  // namespace wildpath::content
