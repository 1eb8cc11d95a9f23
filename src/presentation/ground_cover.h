// Grass tufts and bushes on the ground round the hunter. The vehicle keeps to its route, so they
// line the way; they sit on a fixed grid of the ground, so they stay put as the camera moves,
// and they are only drawn: nothing in the game meets them.
#pragma once

#include <vector>

#include "presentation/render_list.h"
#include "presentation/terrain_mesh.h"

namespace engine {
class Terrain;
}

namespace presentation {

/// Metres round the eye that the cover reaches.
inline constexpr float kCoverRange = 48.0f;

/// Place the cover of `terrain` seen from `eye` looking along `forward`; `density` 0..1 thins
/// the grass (0: none).
void groundCover(const engine::Terrain& terrain, GroundPalette palette, glm::vec3 eye, glm::vec3 forward, float density,
                 std::vector<Instance>& grass, std::vector<Instance>& bushes);

}  // namespace presentation
