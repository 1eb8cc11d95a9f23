// Triangles on the CPU, as the model library builds them and the renderer uploads them.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace presentation {

/// Body parts a vertex belongs to; the vertex shader moves each about its pivot from the clip.
enum class Bone : int {
  Body = 0,
  LegFrontLeft,
  LegFrontRight,
  LegBackLeft,
  LegBackRight,
  Head,
  Tail,
  WingLeft,
  WingRight,
  Foliage
};

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec3 color;
  /// The joint the part turns about (model space).
  glm::vec3 pivot;
  float bone;
};

/// Flat-shaded triangles: three vertices each, no index buffer.
struct MeshData {
  std::vector<Vertex> vertices;
  size_t triangleCount() const { return vertices.size() / 3; }
};

}  // namespace presentation
