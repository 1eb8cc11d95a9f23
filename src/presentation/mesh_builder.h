// Low-poly shapes for the model library: boxes, tapered boxes, cylinders, cones and lumpy blobs,
// each flat shaded, placed by a matrix and tagged with the body part that animates it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "presentation/mesh_data.h"

namespace presentation {

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& out) : out_(out) {}

  /// The part and joint the next shapes belong to.
  MeshBuilder& part(Bone bone, glm::vec3 pivot = glm::vec3(0.0f));
  /// Extra placement of the next shapes (applied after each shape's own).
  MeshBuilder& place(const glm::mat4& m);

  /// Axis-aligned box by centre and full size.
  void box(glm::vec3 center, glm::vec3 size, glm::vec3 color);
  /// A box whose bottom face (bottomSize x, z) narrows or widens to its top face (topSize x, z).
  void taperedBox(glm::vec3 baseCenter, glm::vec2 bottomSize, glm::vec2 topSize, float height, glm::vec3 color,
                  glm::vec2 topShift = glm::vec2(0.0f));
  /// Upright cylinder from its base centre.
  void cylinder(glm::vec3 base, float radius, float height, int segments, glm::vec3 color);
  /// Upright cone from its base centre (a pine's tier, a horn).
  void cone(glm::vec3 base, float radius, float height, int segments, glm::vec3 color);
  /// A faceted ellipsoid; jitter > 0 makes it lumpy (rocks, bushes, crowns), seeded for repeatability.
  void blob(glm::vec3 center, glm::vec3 radii, glm::vec3 color, float jitter = 0.0f, uint32_t seed = 1);
  /// One triangle in shape space (normal from its winding).
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color);
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color);

  /// Run fn with the shape matrix multiplied by m, then restore it.
  template <class F>
  void with(const glm::mat4& m, F&& fn) {
    glm::mat4 saved = shape_;
    shape_ = shape_ * m;
    fn();
    shape_ = saved;
  }

 private:
  MeshData& out_;
  Bone bone_ = Bone::Body;
  glm::vec3 pivot_{0.0f};
  glm::mat4 place_{1.0f};
  glm::mat4 shape_{1.0f};
};

}  // namespace presentation
