/*
 * Builds small meshes in code, picked by a model's resolved name: each shape is cut into separate
 * triangles whose flat normals come from their winding, so corner order decides which way a face
 * is lit.
 */
#include "presentation/made_models.h"

#include <cmath>

namespace presentation {

namespace {

void triangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color) {
  glm::vec3 n = glm::cross(b - a, c - a);
  float length = glm::length(n);
  // A triangle with no area has no direction to normalise, so it takes straight up rather than
  // dividing by zero.
  n = length > 0.0f ? n / length : glm::vec3(0, 1, 0);
  for (glm::vec3 p : {a, b, c}) m.vertices.push_back({p, n, color, glm::vec3(0.0f), 0.0f});
}

// A pond a unit across at y = 0, its shore uneven.
void pond(MeshData& m) {
  const int n = 20;
  auto rim = [&](int k) {
    // The wrap makes rim(20) the same point as rim(0), closing the shore without a gap.
    float a = 6.2831853f * static_cast<float>(k % n) / n;
    float r = 0.5f * (0.86f + 0.14f * std::sin(a * 3.0f + 0.7f) * std::cos(a * 2.0f));
    return glm::vec3(std::cos(a) * r, 0.0f, std::sin(a) * r);
  };
  // The later rim point goes first so that the normal points up.
  for (int k = 0; k < n; ++k) triangle(m, glm::vec3(0.0f), rim(k + 1), rim(k), glm::vec3(0.2f, 0.4f, 0.55f));
}

// Specks of light brighter than white (the lit shader keeps them glowing at dusk), in a spiral.
void fireflies(MeshData& m) {
  const glm::vec3 glow(4.0f, 3.6f, 1.2f);
  for (int k = 0; k < 14; ++k) {
    float a = static_cast<float>(k) * 2.39996f, r = 1.0f + 0.6f * static_cast<float>(k);
    glm::vec3 c(std::cos(a) * r, 0.6f + 0.15f * static_cast<float>(k % 5), std::sin(a) * r);
    const float s = 0.05f;
    const glm::vec3 x(s, 0, 0), y(0, s, 0), z(0, 0, s);
    // An octahedron.
    for (glm::vec3 v : {y, -y})
      for (int i = 0; i < 4; ++i) {
        glm::vec3 e0 = i == 0 ? x : i == 1 ? z : i == 2 ? -x : -z;
        glm::vec3 e1 = i == 0 ? z : i == 1 ? -x : i == 2 ? -z : x;
        // The lower half swaps the two corners to keep its normals outward.
        if (v.y > 0.0f)
          triangle(m, c + v, c + e1, c + e0, glow);
        else
          triangle(m, c + v, c + e0, c + e1, glow);
      }
  }
}

}  // namespace

// Any other name gives an empty mesh.
MeshData MadeModels::build(const ModelInfo& info) {
  MeshData mesh;
  if (info.resolved == "water") pond(mesh);
  if (info.resolved == "fireflies") fireflies(mesh);
  return mesh;
}

}  // namespace presentation
