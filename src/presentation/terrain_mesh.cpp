/*
 * Builds a terrain's height grid into coloured triangles, and picks the palette they are coloured
 * with. terrainMesh finds the lowest and highest ground, splits each grid cell into two triangles
 * and gives each triangle one normal and one colour. That colour comes from groundColor, by
 * relative height, slope and a noise fixed to the place, and is then mixed toward mud by the river
 * banks' wetness. Colours are baked into the vertices, which is why terrainSignature counts the
 * palette along with the size and heights.
 */
#include "presentation/terrain_mesh.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "platform/engine/terrain.h"
#include "presentation/place_hash.h"
#include "presentation/river_mesh.h"

namespace presentation {

namespace {

glm::vec3 groundColor(GroundPalette palette, float h, float slope, float noise) {
  glm::vec3 col;
  if (palette == GroundPalette::Snow) {
    // Kept below white so the sun and shade still model the drifts.
    col = glm::mix(glm::vec3(0.7f, 0.74f, 0.8f), glm::vec3(0.8f, 0.82f, 0.86f), h);
    // Rock begins at slope 0.25 and covers fully from 0.5; at 0.375 it is half the colour.
    if (slope > 0.25f) col = glm::mix(col, glm::vec3(0.5f, 0.5f, 0.54f), std::min(1.0f, (slope - 0.25f) * 4.0f));
  } else {
    bool dry = palette == GroundPalette::Savanna, forest = palette == GroundPalette::Forest;
    glm::vec3 low = dry      ? glm::vec3(0.62f, 0.55f, 0.3f)
                    : forest ? glm::vec3(0.22f, 0.36f, 0.15f)
                             : glm::vec3(0.3f, 0.48f, 0.19f);
    glm::vec3 mid = dry      ? glm::vec3(0.7f, 0.6f, 0.34f)
                    : forest ? glm::vec3(0.3f, 0.38f, 0.18f)
                             : glm::vec3(0.38f, 0.52f, 0.22f);
    glm::vec3 high = dry ? glm::vec3(0.6f, 0.45f, 0.3f) : glm::vec3(0.45f, 0.43f, 0.33f);
    // Two blends that meet at `mid`: h 0.25 is halfway from low to mid, h 0.75 halfway from mid to
    // high.
    col = h < 0.5f ? glm::mix(low, mid, h * 2.0f) : glm::mix(mid, high, (h - 0.5f) * 2.0f);
    if (h > 0.85f) col = glm::mix(col, glm::vec3(0.55f, 0.53f, 0.5f), (h - 0.85f) / 0.15f);
    // Applied after the height tints, so a steep face shows earth even near the top.
    if (slope > 0.3f) col = glm::mix(col, glm::vec3(0.43f, 0.37f, 0.29f), std::min(1.0f, (slope - 0.3f) * 3.0f));
  }
  // Noise from 0 to 1 scales the brightness from 0.94 to 1.04.
  return col * (0.94f + 0.1f * noise);
}

}  // namespace

GroundPalette groundPalette(const std::string& names) {
  std::string n = names;
  // tolower is undefined for negative values, which a plain char may hold for accented letters.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  auto has = [&](const char* word) { return n.find(word) != std::string::npos; };
  // The order decides when names mention several: "forest_winter" is Snow, not Forest.
  if (has("winter") || has("snow") || has("ice")) return GroundPalette::Snow;
  if (has("savan") || has("desert") || has("dry")) return GroundPalette::Savanna;
  if (has("forest")) return GroundPalette::Forest;
  return GroundPalette::Meadow;
}

size_t terrainSignature(const engine::Terrain& t, GroundPalette palette) {
  size_t n = static_cast<size_t>(t.resolution) * t.resolution;
  size_t sig = n * 31 + static_cast<size_t>(t.size.x * 7 + t.size.y * 13) + static_cast<size_t>(palette);
  for (size_t i = 0; i < n && i < t.heights.size(); i += 17)
    sig = sig * 1315423911u + static_cast<size_t>(t.heights[i] * 100.0f);
  return sig;
}

MeshData terrainMesh(const engine::Terrain& t, GroundPalette palette, const std::vector<const engine::River*>& rivers) {
  MeshData data;
  const int res = t.resolution;
  const size_t n = static_cast<size_t>(res) * res;
  // A single row has no cells and would divide by zero in `point`; too few heights would be read
  // past their end.
  if (res < 2 || t.heights.size() < n) return data;
  float lo = 1e9f, hi = -1e9f;
  for (size_t i = 0; i < n; ++i) lo = std::min(lo, t.heights[i]), hi = std::max(hi, t.heights[i]);
  // Level ground has no range; the floor keeps the division below finite and gives it relative
  // height 0.
  float range = std::max(hi - lo, 0.001f);
  auto point = [&](int x, int z) {
    return glm::vec3(t.size.x * x / float(res - 1), t.heights[static_cast<size_t>(z) * res + x],
                     t.size.y * z / float(res - 1));
  };
  // Rivers are in world space and the vertices in the terrain's own, so the origin is added only
  // when asking for wetness.
  const glm::vec3 origin = t.position();
  const glm::vec3 mud = palette == GroundPalette::Snow ? glm::vec3(0.45f, 0.47f, 0.5f) : glm::vec3(0.22f, 0.2f, 0.14f);
  data.vertices.reserve(static_cast<size_t>(res - 1) * (res - 1) * 6);
  for (int z = 0; z + 1 < res; ++z)
    for (int x = 0; x + 1 < res; ++x) {
      glm::vec3 a = point(x, z), b = point(x + 1, z), c = point(x + 1, z + 1), d = point(x, z + 1);
      for (auto tri : {std::array<glm::vec3, 3>{a, d, c}, std::array<glm::vec3, 3>{a, c, b}}) {
        glm::vec3 nrm = glm::normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
        // Keeps the normal upward, so 1 - nrm.y runs from 0 on level ground to 1 on a wall.
        if (nrm.y < 0) nrm = -nrm;
        glm::vec3 mid = (tri[0] + tri[1] + tri[2]) / 3.0f;
        // Triangles centred in the same 2 by 2 square share their noise: x 4.3 and 5.9 both floor
        // to 2.
        float noise = placeHash(std::floor(mid.x * 0.5f), std::floor(mid.z * 0.5f));
        glm::vec3 col = groundColor(palette, (mid.y - lo) / range, 1.0f - nrm.y, noise);
        if (!rivers.empty())
          col = glm::mix(col, mud, bankWetness(rivers, glm::vec2(mid.x + origin.x, mid.z + origin.z)) * 0.8f);
        for (const glm::vec3& p : tri) data.vertices.push_back({p, nrm, col, glm::vec3(0.0f), 0.0f});
      }
    }
  return data;
}

}  // namespace presentation
