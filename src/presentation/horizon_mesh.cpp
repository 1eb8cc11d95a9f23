#include "presentation/horizon_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/terrain.h"
#include "presentation/ground_noise.h"

namespace presentation {

namespace {

// A place's far land: how tall its hills, its nearer ridges and its far range stand, the colours
// of the nearer ridges and of the far range (its rock where steep), and the height over the
// terrain's edge where snow lies on the far range.
struct FarLand {
  float hills, near, far, capFrom;
  glm::vec3 nearColour, farColour, rock;
};

FarLand farLand(GroundPalette palette) {
  switch (palette) {
    case GroundPalette::Savanna:
      // A wide plain, low red-brown hills, and worn ranges gone mauve in the haze.
      return {8.0f, 16.0f, 85.0f, 1e9f, {0.5f, 0.37f, 0.29f}, {0.44f, 0.37f, 0.42f}, {0.52f, 0.44f, 0.44f}};
    case GroundPalette::Forest:
      // Wooded hills, dark with trees, and a blue-grey range of rock behind.
      return {30.0f, 36.0f, 165.0f, 1e9f, {0.12f, 0.2f, 0.16f}, {0.27f, 0.32f, 0.38f}, {0.38f, 0.4f, 0.44f}};
    case GroundPalette::Snow:
      // Dark wooded ridges under snow, and tall white peaks with rock on their steep faces.
      return {24.0f, 36.0f, 220.0f, 70.0f, {0.26f, 0.31f, 0.38f}, {0.66f, 0.72f, 0.84f}, {0.36f, 0.39f, 0.48f}};
    case GroundPalette::Meadow:
      break;
  }
  // Green rolling hills, blue-green wooded ridges and blue-grey mountains with snow on the tops.
  return {22.0f, 30.0f, 170.0f, 150.0f, {0.22f, 0.33f, 0.27f}, {0.33f, 0.41f, 0.5f}, {0.42f, 0.44f, 0.5f}};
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
  // the square edge rounds out to a circle so the ridges stand as far away all round. Out from
  // the edge: the hills, a valley, a nearer line of ridges, another valley, the far range at
  // the rim; each line of crests stands higher in the view than the one before it, so both
  // show against what is behind them.
  constexpr int kRings = 20;
  const size_t around = edge.size();
  const size_t rowLength = kRings + 1;
  auto at = [&](size_t a, int r) { return a * rowLength + static_cast<size_t>(r); };
  std::vector<glm::vec3> rings(around * rowLength);
  std::vector<float> outShare(rings.size());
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
        float settle = smooth(0.0f, 0.3f, s), hills = smooth(0.0f, 0.25f, s) * (1.0f - smooth(0.4f, 0.55f, s));
        float nearLine = smooth(0.36f, 0.52f, s) * (1.0f - smooth(0.6f, 0.75f, s));
        float farLine = smooth(0.7f, 0.97f, s);
        float hill = (fractalNoise(wx / 150.0f, wz / 150.0f, 3, 17u) - 0.3f) * land.hills;
        // Ridged noise: sharp crests where the smooth noise crosses its middle.
        float nearCrest = 1.0f - std::abs(2.0f * fractalNoise(wx / 210.0f, wz / 210.0f, 3, 23u) - 1.0f);
        float farCrest = 1.0f - std::abs(2.0f * fractalNoise(wx / 340.0f, wz / 340.0f, 4, 29u) - 1.0f);
        y = glm::mix(e.y, mean, settle) + hill * hills + land.near * (0.2f + 0.8f * nearCrest * nearCrest) * nearLine +
            land.far * (0.45f + 0.55f * farCrest * farCrest) * farLine;
      }
      rings[at(j, k)] = glm::vec3(p.x, y, p.y);
      outShare[at(j, k)] = s;
    }
  }

  // Each vertex's own normal (across the rings and round them) and colour, so the broad far
  // triangles shade mostly smoothly instead of standing out as blocks in the haze, with a trace
  // of their facets; near the edge the faces keep their facets as the terrain's do.
  std::vector<glm::vec3> normals(rings.size());
  std::vector<GroundShade> shades(rings.size());
  for (size_t j = 0; j < around; ++j)
    for (int k = 0; k <= kRings; ++k) {
      const size_t prev = (j + around - 1) % around, next = (j + 1) % around;
      const glm::vec3 across = rings[at(next, k)] - rings[at(prev, k)];
      const glm::vec3 outward = rings[at(j, std::min(k + 1, kRings))] - rings[at(j, std::max(k - 1, 0))];
      glm::vec3 nrm = glm::normalize(glm::cross(outward, across));
      if (nrm.y < 0) nrm = -nrm;
      normals[at(j, k)] = nrm;
      const glm::vec3 p = rings[at(j, k)];
      const float s = outShare[at(j, k)];
      const float slope = 1.0f - nrm.y;
      // The hills in the ground's own colours (never its bare high rock: they are not the
      // heights the terrain's range is measured on), darkening a little with their woods.
      const float h = std::clamp((p.y - lo) / range, 0.0f, 0.65f);
      GroundShade g = groundShade(palette, h, slope, 0.0f, 0.5f);
      // The ridges: the nearer line in its darker colour, the far range paler, rock on the
      // steep faces, snow on the highest tops, softly.
      const float farShare = smooth(0.58f, 0.82f, s);
      glm::vec3 ridge = glm::mix(land.nearColour, land.farColour, farShare);
      ridge = glm::mix(ridge, land.rock, smooth(0.25f, 0.6f, slope) * (0.4f + 0.6f * farShare));
      const float cap =
          smooth(land.capFrom - 15.0f, land.capFrom + 20.0f, p.y - mean) * (1.0f - smooth(0.35f, 0.6f, slope));
      ridge = glm::mix(ridge, glm::vec3(0.93f, 0.95f, 0.99f), cap * 0.9f);
      const float grain = latticeValue(static_cast<int>(std::floor((p.x + origin.x) / 40.0f)),
                                       static_cast<int>(std::floor((p.z + origin.z) / 40.0f)), 5u);
      ridge *= 0.96f + 0.08f * grain;
      const float toRidge = smooth(0.2f, 0.45f, s);
      g.color = glm::mix(g.color, ridge, toRidge);
      g.patchShare *= 1.0f - toRidge;
      shades[at(j, k)] = g;
    }

  // Past the first few rings, every other point round the ring: the far triangles stay broad
  // where the eye cannot tell, and the ring's triangles cost no more than the last land's did.
  constexpr int kCoarseFrom = 4;
  auto emit = [&](size_t a, size_t b, size_t c) {
    const glm::vec3 p0 = rings[a], p1 = rings[b], p2 = rings[c];
    glm::vec3 face = glm::normalize(glm::cross(p1 - p0, p2 - p0));
    if (face.y < 0) face = -face;
    const float soft = 0.75f * smooth(0.02f, 0.25f, (outShare[a] + outShare[b] + outShare[c]) / 3.0f);
    for (size_t v : {a, b, c}) {
      const GroundShade& g = shades[v];
      data.vertices.push_back(
          {rings[v], glm::normalize(glm::mix(face, normals[v], soft)), g.color, g.patch, g.patchShare});
    }
  };
  data.vertices.reserve(around * (kCoarseFrom + kRings) * 3);
  for (size_t j = 0; j < around; ++j) {
    const size_t next = (j + 1) % around, after = (j + 2) % around;
    for (int k = 0; k < kRings; ++k) {
      if (k + 1 < kCoarseFrom) {
        emit(at(j, k), at(j, k + 1), at(next, k + 1));
        emit(at(j, k), at(next, k + 1), at(next, k));
      } else if (j % 2 == 0 && k + 1 == kCoarseFrom) {
        // From a full ring to a half one: three triangles over each pair of segments.
        emit(at(j, k), at(j, k + 1), at(next, k));
        emit(at(next, k), at(j, k + 1), at(after, k + 1));
        emit(at(next, k), at(after, k + 1), at(after, k));
      } else if (j % 2 == 0) {
        emit(at(j, k), at(j, k + 1), at(after, k + 1));
        emit(at(j, k), at(after, k + 1), at(after, k));
      }
    }
  }
  return data;
}

}  // namespace presentation
