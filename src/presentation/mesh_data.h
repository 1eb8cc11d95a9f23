// Triangles on the CPU, as the presentation makes them (the ground, rivers, ponds) and the
// renderer uploads them.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace presentation {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec3 color;
  /// What the ground's and the water's shaders read beside the colour: the ground's patch colour
  /// and its share (`bone`), a river's share of the way to its bank (`pivot.x`); unused elsewhere.
  glm::vec3 pivot;
  float bone;
};

/// Flat-shaded triangles: three vertices each, no index buffer.
struct MeshData {
  std::vector<Vertex> vertices;
  size_t triangleCount() const { return vertices.size() / 3; }
};

}  // namespace presentation
