// A terrain's height field as flat-shaded triangles, coloured by its palette, height and slope.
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
/// Changes whenever the heights, the size or the palette change (mesh again when it does).
size_t terrainSignature(const engine::Terrain& terrain, GroundPalette palette);
/// The triangles in the terrain's own space (its corner at the origin); the ground by the rivers
/// is darker, wet.
MeshData terrainMesh(const engine::Terrain& terrain, GroundPalette palette,
                     const std::vector<const engine::River*>& rivers = {});

}  // namespace presentation
