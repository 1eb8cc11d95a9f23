// A terrain's height field as flat-shaded triangles, coloured by its palette, height and slope.
#pragma once

#include <cstddef>
#include <string>

#include "presentation/mesh_data.h"

namespace engine {
class Terrain;
}

namespace presentation {

enum class GroundPalette { Meadow, Savanna, Forest, Snow };

/// The palette from names that mention it: the terrain's model ("terrain_snow"), the sky's name,
/// the scene's name; a meadow when none does.
GroundPalette groundPalette(const std::string& names);
/// Changes whenever the heights, the size or the palette change (mesh again when it does).
size_t terrainSignature(const engine::Terrain& terrain, GroundPalette palette);
/// The triangles in the terrain's own space (its corner at the origin).
MeshData terrainMesh(const engine::Terrain& terrain, GroundPalette palette);

}  // namespace presentation
