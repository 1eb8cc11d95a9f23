// A terrain's height field as flat-shaded triangles, coloured by its palette, height, slope and
// wetness, with the colour its patches turn toward for the renderer's grain.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "presentation/mesh_data.h"

namespace engine {
class River;
class Terrain;
}  // namespace engine

namespace presentation {

enum class GroundPalette { Meadow, Savanna, Forest, Snow };

/// The palette from names that mention it: the terrain's model ("terrain_snow"), the sky's name,
/// the scene's name; a meadow when none does.
GroundPalette groundPalette(const std::string& names);

/// The ground's colour at one place, and the colour its patches turn toward there (dry grass on a
/// meadow, bare earth on the savanna, darker growth in the woods, blue drift shadow on snow) with
/// the share of it the renderer's noise may blend in.
struct GroundShade {
  glm::vec3 color{0.0f};
  glm::vec3 patch{0.0f};
  float patchShare = 0.0f;
};
/// `height` 0 the lowest ground .. 1 the highest, `slope` 0 level .. 1 a wall, `hollow` 0 open
/// ground .. 1 a deep dip (shaded: snow gathers blue shadow there), `grain` 0..1 a fixed noise.
GroundShade groundShade(GroundPalette palette, float height, float slope, float hollow, float grain);

/// A pond's water on the ground, in world x, z: its banks are wet like a river's.
struct Pond {
  glm::vec2 centre{0.0f};
  float radius = 0.0f;
};
/// How wet the ground is at a world x, z from the ponds alone: 1 under the water's edge, falling
/// to 0 a few metres up the bank.
float pondWetness(const std::vector<Pond>& ponds, glm::vec2 p);

/// Changes whenever the heights, the size or the palette change (mesh again when it does).
size_t terrainSignature(const engine::Terrain& terrain, GroundPalette palette);
/// The triangles in the terrain's own space (its corner at the origin); the ground by the rivers
/// and the ponds is darker, wet. The ground is never posed, so its vertices carry the patch colour in `pivot`
/// and its share in `bone` (the ground shader reads them so).
MeshData terrainMesh(const engine::Terrain& terrain, GroundPalette palette,
                     const std::vector<const engine::River*>& rivers = {}, const std::vector<Pond>& ponds = {});

}  // namespace presentation
