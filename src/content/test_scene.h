// The renderer's own scene: terrain, trees, every species and bird moving through their clips,
// the vehicle, and a panel with each kind of widget. `wildpath play --test-scene` opens it.
#pragma once

namespace engine {
class Engine;
}

namespace wildpath::content {

/// Name of the scene in the catalogue.
inline constexpr const char* kTestSceneName = "ClientTestScene";
/// Adds the scene to the engine's catalogue (build index 90) and the model gallery (91).
void registerTestScene(engine::Engine& engine);

}  // namespace wildpath::content
