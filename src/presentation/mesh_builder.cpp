/*
 * Builds shapes out of single triangles: each shape works out its corners and passes them to
 * triangle(), directly or through quad(), which transforms them and appends three vertices.
 * Corners go through the shape matrix first and the placement second. Part, pivot and placement
 * are state that holds for later shapes until set again. Since normals come from the winding, each
 * shape must list its corners counter-clockwise as seen from outside.
 */
#include "presentation/mesh_builder.h"

#include <cmath>
#include <vector>

namespace presentation {

namespace {
constexpr float kPi = 3.14159265f;

// Small deterministic hash for the lumps of blobs.
float hash01(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  // The low 24 bits convert to float exactly, giving 0 to 1 with both ends possible.
  return static_cast<float>(x & 0xffffff) / float(0xffffff);
}
}  // namespace

MeshBuilder& MeshBuilder::part(Bone bone, glm::vec3 pivot) {
  bone_ = bone;
  pivot_ = pivot;
  return *this;
}

MeshBuilder& MeshBuilder::place(const glm::mat4& m) {
  place_ = m;
  return *this;
}

void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color) {
  glm::mat4 m = place_ * shape_;
  glm::vec3 pa = glm::vec3(m * glm::vec4(a, 1.0f));
  glm::vec3 pb = glm::vec3(m * glm::vec4(b, 1.0f));
  glm::vec3 pc = glm::vec3(m * glm::vec4(c, 1.0f));
  glm::vec3 n = glm::cross(pb - pa, pc - pa);
  float len = glm::length(n);
  // Three corners in a line or at one point have no normal, and dividing by the length would give
  // NaN; the triangle is left out.
  if (len < 1e-12f) return;
  n /= len;
  // The pivot takes the placement but not the shape matrix, so a shape turned inside with() still
  // swings about the joint given to part().
  glm::vec3 pivot = glm::vec3(place_ * glm::vec4(pivot_, 1.0f));
  float bone = static_cast<float>(bone_);
  // Vertices are not shared between triangles, so each face keeps its own normal and looks flat.
  out_.vertices.push_back({pa, n, color, pivot, bone});
  out_.vertices.push_back({pb, n, color, pivot, bone});
  out_.vertices.push_back({pc, n, color, pivot, bone});
}

// The corners must run in order round the edge, because the split is along a to c.
void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color) {
  triangle(a, b, c, color);
  triangle(a, c, d, color);
}

void MeshBuilder::taperedBox(glm::vec3 base, glm::vec2 bottomSize, glm::vec2 topSize, float h, glm::vec3 color,
                             glm::vec2 shift) {
  // Both rings list their corners in the same order, so b[i] lies under t[i] and the sides can
  // join them by index.
  glm::vec3 b[4], t[4];
  const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    b[i] = base + glm::vec3(sx[i] * bottomSize.x * 0.5f, 0.0f, sz[i] * bottomSize.y * 0.5f);
    t[i] = base + glm::vec3(shift.x + sx[i] * topSize.x * 0.5f, h, shift.y + sz[i] * topSize.y * 0.5f);
  }
  // Outward winding (counter-clockwise seen from outside).
  quad(b[0], b[1], b[2], b[3], color);  // bottom, facing down
  quad(t[3], t[2], t[1], t[0], color);  // top
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    quad(b[j], b[i], t[i], t[j], color);
  }
}

void MeshBuilder::box(glm::vec3 c, glm::vec3 s, glm::vec3 color) {
  // taperedBox() measures from the bottom face, so the centre drops by half the height: centre y 1
  // with height 0.4 starts at 0.8.
  taperedBox(c - glm::vec3(0.0f, s.y * 0.5f, 0.0f), glm::vec2(s.x, s.z), glm::vec2(s.x, s.z), s.y, color);
}

void MeshBuilder::cylinder(glm::vec3 base, float r, float h, int segments, glm::vec3 color) {
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    glm::vec3 p0(std::cos(a0) * r, 0, std::sin(a0) * r), p1(std::cos(a1) * r, 0, std::sin(a1) * r);
    glm::vec3 up(0, h, 0);
    // p1 comes before p0 because the angle grows from x toward z; the other order would turn the
    // wall inward.
    quad(base + p1, base + p0, base + p0 + up, base + p1 + up, color);
    triangle(base + up, base + p1 + up, base + p0 + up, color);
    triangle(base, base + p0, base + p1, color);
  }
}

void MeshBuilder::cone(glm::vec3 base, float r, float h, int segments, glm::vec3 color) {
  glm::vec3 tip = base + glm::vec3(0, h, 0);
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    glm::vec3 p0(std::cos(a0) * r, 0, std::sin(a0) * r), p1(std::cos(a1) * r, 0, std::sin(a1) * r);
    triangle(base + p1, base + p0, tip, color);
    triangle(base, base + p0, base + p1, color);
  }
}

void MeshBuilder::blob(glm::vec3 c, glm::vec3 radii, glm::vec3 color, float jitter, uint32_t seed) {
  // An octahedron split once: 32 faces, enough for a low-poly look.
  std::vector<glm::vec3> tris = {{1, 0, 0},  {0, 1, 0},  {0, 0, 1},  {0, 0, 1},  {0, 1, 0},  {-1, 0, 0},
                                 {-1, 0, 0}, {0, 1, 0},  {0, 0, -1}, {0, 0, -1}, {0, 1, 0},  {1, 0, 0},
                                 {1, 0, 0},  {0, 0, 1},  {0, -1, 0}, {0, 0, 1},  {-1, 0, 0}, {0, -1, 0},
                                 {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0},  {0, -1, 0}};
  std::vector<glm::vec3> split;
  for (size_t i = 0; i < tris.size(); i += 3) {
    glm::vec3 a = tris[i], b = tris[i + 1], d = tris[i + 2];
    // Normalizing pushes the edge midpoints out onto the unit sphere; left on the flat faces, the
    // split would still show a plain octahedron.
    glm::vec3 ab = glm::normalize(a + b), bd = glm::normalize(b + d), da = glm::normalize(d + a);
    for (glm::vec3 v : {a, ab, da, ab, b, bd, da, bd, d, ab, bd, da}) split.push_back(v);
  }
  auto lump = [&](glm::vec3 v) {
    // The same direction gets the same lump, so shared corners stay closed.
    uint32_t h = seed * 2654435761U;
    // Adding 2 keeps every component positive, 1 to 3, before the unsigned cast, and rounding to
    // thousandths hides tiny float differences: 0.7071 becomes 2707.
    h ^= static_cast<uint32_t>(std::lround((v.x + 2) * 1000)) * 73856093U;
    h ^= static_cast<uint32_t>(std::lround((v.y + 2) * 1000)) * 19349663U;
    h ^= static_cast<uint32_t>(std::lround((v.z + 2) * 1000)) * 83492791U;
    // Maps the hash to a factor of 1 plus or minus jitter, so 0.2 gives 0.8 to 1.2 and 0 leaves a
    // smooth ellipsoid.
    float k = 1.0f + jitter * (hash01(h) * 2.0f - 1.0f);
    return c + v * radii * k;
  };
  for (size_t i = 0; i < split.size(); i += 3) {
    // Octahedron faces above wind one way; flip so every face points outward.
    glm::vec3 a = lump(split[i]), b = lump(split[i + 1]), d = lump(split[i + 2]);
    glm::vec3 n = glm::cross(b - a, d - a);
    // A normal pointing back toward the centre means inward winding, and swapping two corners
    // reverses it.
    if (glm::dot(n, (a + b + d) / 3.0f - c) < 0) std::swap(b, d);
    // Each face is tinted between 0.92 and 1.08 of the colour, so neighbours differ even without
    // jitter.
    float shade = 0.92f + 0.16f * hash01(seed + static_cast<uint32_t>(i));
    triangle(a, b, d, color * shade);
  }
}

}  // namespace presentation
