// The land beyond a terrain's edge, drawn only: hills that rise from the terrain's own edge in
// its colours, a nearer line of ridges and, behind and above it, a paler far range against the
// sky, so every level has a horizon. Nothing in the game stands on it or meets it; the terrain's
// heights are not read for anything but the seam.
#pragma once

#include "presentation/mesh_data.h"
#include "presentation/terrain_mesh.h"

namespace engine {
class Terrain;
}

namespace presentation {

/// Metres from a terrain's middle to the crest of its far ridges: within the camera's far plane
/// seen from anywhere over the terrain.
inline constexpr float kHorizonReach = 1100.0f;

/// Rings round the terrain in its own space (its corner at the origin), like terrainMesh; the
/// innermost ring is the terrain's edge, point for point, so no seam shows. Faceted by the edge as
/// the terrain is, shaded mostly smoothly farther out, where broad facets would show as blocks in
/// the haze.
/// Ground vertices as terrainMesh makes them (the patch colour in `pivot`, its share in `bone`).
MeshData horizonMesh(const engine::Terrain& terrain, GroundPalette palette);

}  // namespace presentation
