#include "presentation/horizon_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/terrain.h"
#include "presentation/ground_noise.h"

namespace presentation {

namespace {

// The shape of a place's far land: how tall its hills and ridges stand, and the colour of the
// ridges' flanks and of their tops.
struct FarLand {
  float hills, ridges, capFrom;
  glm::vec3 flank, top;
};

FarLand farLand(GroundPalette palette) {
  switch (palette) {
    case GroundPalette::Savanna:
      // Low, worn ranges of red-brown rock beyond a wide plain.
      return {10.0f, 55.0f, 1e9f, {0.6f, 0.45f, 0.36f}, {0.68f, 0.54f, 0.44f}};
    case GroundPalette::Forest:
      // Wooded hills, dark with trees, rising to grey rock.
      return {34.0f, 120.0f, 1e9f, {0.14f, 0.24f, 0.15f}, {0.4f, 0.42f, 0.42f}};
    case GroundPalette::Snow:
      // Tall peaks, dark rock under deep snow.
      return {26.0f, 190.0f, 70.0f, {0.38f, 0.42f, 0.52f}, {0.9f, 0.93f, 0.98f}};
    case GroundPalette::Meadow:
      break;
  }
  // Green rolling hills and blue-grey mountains with snow on the highest tops.
  return {24.0f, 130.0f, 115.0f, {0.3f, 0.4f, 0.46f}, {0.5f, 0.52f, 0.56f}};
}

float smooth(float from, float to, float v) {
  float t = std::clamp((v - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

MeshData horizonMesh(const engine::Terrain& t, GroundPalette palette) {
  MeshData data;
  const int res = t.resolution;
  if (res < 2 || t.heights.size() < static_cast<size_t>(res) * res) return data;
  auto height = [&](int x, int z) { return t.heights[static_cast<size_t>(z) * res + x]; };
  auto point = [&](int x, int z) {
    return glm::vec3(t.size.x * x / float(res - 1), height(x, z), t.size.y * z / float(res - 1));
  };
  // The terrain's edge, once round, in order.
  std::vector<glm::vec3> edge;
  edge.reserve(static_cast<size_t>(res - 1) * 4);
  for (int x = 0; x < res - 1; ++x) edge.push_back(point(x, 0));
  for (int z = 0; z < res - 1; ++z) edge.push_back(point(res - 1, z));
  for (int x = res - 1; x > 0; --x) edge.push_back(point(x, res - 1));
  for (int z = res - 1; z > 0; --z) edge.push_back(point(0, z));
  float lo = 1e9f, hi = -1e9f, mean = 0.0f;
  for (float h : t.heights) lo = std::min(lo, h), hi = std::max(hi, h);
  for (const glm::vec3& e : edge) mean += e.y;
  mean /= static_cast<float>(edge.size());
  const float range = std::max(hi - lo, 0.001f);

  const FarLand land = farLand(palette);
  const glm::vec2 centre(t.size.x * 0.5f, t.size.y * 0.5f);
  const glm::vec3 origin = t.position();
  const float reach = std::max(kHorizonReach, glm::length(centre) * 1.5f);
  // Rings close together by the edge, where the eye sees detail, and wide toward the ridges;
  // the square edge rounds out to a circle so the ridges stand as far away all round.
  constexpr int kRings = 14;
  const size_t around = edge.size();
  std::vector<glm::vec3> rings(around * (kRings + 1));
  std::vector<float> ridgeShare(rings.size());
  for (size_t j = 0; j < around; ++j) {
    const glm::vec3 e = edge[j];
    glm::vec2 out = glm::vec2(e.x, e.z) - centre;
    const float from = glm::length(out);
    out = from > 1e-3f ? out / from : glm::vec2(1.0f, 0.0f);
    for (int k = 0; k <= kRings; ++k) {
      const float s = static_cast<float>(k) / kRings;
      const glm::vec2 p = centre + out * (from + (reach - from) * std::pow(s, 1.7f));
      const float wx = p.x + origin.x, wz = p.y + origin.z;
      float y = e.y;
      if (k > 0) {
        float settle = smooth(0.0f, 0.35f, s), hills = smooth(0.0f, 0.3f, s), ridges = smooth(0.62f, 1.0f, s);
        float hill = (fractalNoise(wx / 150.0f, wz / 150.0f, 3, 17u) - 0.3f) * land.hills;
        // Ridged noise: sharp crests where the smooth noise crosses its middle.
        float crest = 1.0f - std::abs(2.0f * fractalNoise(wx / 320.0f, wz / 320.0f, 4, 29u) - 1.0f);
        float ridge = land.ridges * (0.3f + 0.7f * crest * crest);
        y = glm::mix(e.y, mean, settle) + hill * hills + ridge * ridges;
        ridgeShare[j * (kRings + 1) + static_cast<size_t>(k)] = ridges;
      }
      rings[j * (kRings + 1) + static_cast<size_t>(k)] = glm::vec3(p.x, y, p.y);
    }
  }

  data.vertices.reserve(around * kRings * 6);
  for (size_t j = 0; j < around; ++j) {
    const size_t next = (j + 1) % around;
    for (int k = 0; k < kRings; ++k) {
      auto at = [&](size_t a, int r) { return a * (kRings + 1) + static_cast<size_t>(r); };
      const size_t i00 = at(j, k), i01 = at(j, k + 1), i10 = at(next, k), i11 = at(next, k + 1);
      for (auto tri : {std::array<size_t, 3>{i00, i01, i11}, std::array<size_t, 3>{i00, i11, i10}}) {
        glm::vec3 p0 = rings[tri[0]], p1 = rings[tri[1]], p2 = rings[tri[2]];
        glm::vec3 nrm = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        if (nrm.y < 0) nrm = -nrm;
        glm::vec3 mid = (p0 + p1 + p2) / 3.0f;
        float far = (ridgeShare[tri[0]] + ridgeShare[tri[1]] + ridgeShare[tri[2]]) / 3.0f;
        float grain =
            latticeValue(static_cast<int>(std::floor(mid.x / 9.0f)), static_cast<int>(std::floor(mid.z / 9.0f)), 5u);
        GroundShade s = groundShade(palette, std::clamp((mid.y - lo) / range, 0.0f, 1.0f), 1.0f - nrm.y, 0.0f, grain);
        // The ridges: their flanks in the place's far colour, rock where steep, snow on the tops.
        glm::vec3 ridge = glm::mix(land.flank, land.top, smooth(0.3f, 0.7f, 1.0f - nrm.y));
        if (mid.y - mean > land.capFrom)
          ridge = glm::mix(ridge, glm::vec3(0.93f, 0.95f, 0.99f), nrm.y > 0.55f ? 0.9f : 0.4f);
        ridge *= 0.92f + 0.16f * grain;
        s.color = glm::mix(s.color, ridge, smooth(0.05f, 0.6f, far));
        s.patchShare *= 1.0f - far;
        for (const glm::vec3& p : {p0, p1, p2}) data.vertices.push_back({p, nrm, s.color, s.patch, s.patchShare});
      }
    }
  }
  return data;
}

}  // namespace presentation
