// A river's water as a strip of triangles along its course, level from bank to bank, deeper in
// colour toward the middle; and the darker, wet ground of its banks.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "presentation/mesh_data.h"

namespace engine {
class River;
}

namespace presentation {

/// The strip in world space; empty for a course of fewer than two points. Each vertex carries in
/// `pivot.x` its share of the way from the middle of the stream (0) to the bank (1).
MeshData riverMesh(const engine::River& river);
/// Changes whenever the course or the width changes (mesh again when it does).
size_t riverSignature(const engine::River& river);
/// How wet the ground is at a world x, z: 1 in and beside the water, falling to 0 a few metres
/// up the bank.
float bankWetness(const std::vector<const engine::River*>& rivers, glm::vec2 p);

/// A river cut to the stretches of its course near some place.
struct RiverReach {
  const engine::River* river = nullptr;
  /// Runs of segments, [first, last) (segment i joins course points i and i + 1).
  std::vector<std::pair<size_t, size_t>> stretches;
};
/// The stretches of the rivers that come within `radius` of `centre`, banks included: for a
/// point within `radius` of it, bankWetness over these is bankWetness over the whole rivers, for
/// a fraction of the work when many points are asked about.
std::vector<RiverReach> riversNear(const std::vector<const engine::River*>& rivers, glm::vec2 centre, float radius);
float bankWetness(const std::vector<RiverReach>& reaches, glm::vec2 p);

}  // namespace presentation
