#include "presentation/terrain_mesh.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "platform/engine/terrain.h"
#include "presentation/ground_noise.h"
#include "presentation/river_mesh.h"

namespace presentation {

namespace {

glm::vec3 ramp(glm::vec3 low, glm::vec3 mid, glm::vec3 high, float h) {
  return h < 0.5f ? glm::mix(low, mid, h * 2.0f) : glm::mix(mid, high, (h - 0.5f) * 2.0f);
}

float over(float v, float from, float span) { return std::clamp((v - from) / span, 0.0f, 1.0f); }

}  // namespace

GroundShade groundShade(GroundPalette palette, float h, float slope, float hollow, float grain) {
  GroundShade s;
  const float steep = over(slope, 0.28f, 0.3f);
  switch (palette) {
    case GroundPalette::Snow:
      // Blue-white, a touch below white so the sun and the shade still model the drifts; the
      // hollows and the lee of the slopes hold a bluer shadow, steep banks show dark rock.
      s.color = glm::mix(glm::vec3(0.8f, 0.84f, 0.92f), glm::vec3(0.9f, 0.92f, 0.96f), h);
      s.color = glm::mix(s.color, glm::vec3(0.56f, 0.64f, 0.82f), hollow * 0.7f);
      s.color = glm::mix(s.color, glm::vec3(0.36f, 0.36f, 0.4f), over(slope, 0.35f, 0.25f));
      s.patch = glm::vec3(0.68f, 0.75f, 0.9f);
      s.patchShare = 0.45f;
      break;
    case GroundPalette::Savanna:
      // Golden grass with patches of greener, darker tussock; the pale ochre earth shows on the
      // slopes and the banks.
      s.color = ramp({0.46f, 0.41f, 0.21f}, {0.52f, 0.45f, 0.23f}, {0.55f, 0.42f, 0.27f}, h);
      s.color = glm::mix(s.color, glm::vec3(0.62f, 0.42f, 0.27f), steep);
      s.color = glm::mix(s.color, glm::vec3(0.58f, 0.47f, 0.26f), hollow * 0.5f);
      s.patch = glm::vec3(0.38f, 0.37f, 0.2f);
      s.patchShare = 0.6f;
      break;
    case GroundPalette::Forest:
      // Deep green with darker patches of undergrowth, mossy rock on the steep ground.
      s.color = ramp({0.2f, 0.34f, 0.13f}, {0.27f, 0.39f, 0.16f}, {0.36f, 0.38f, 0.24f}, h);
      s.color = glm::mix(s.color, glm::vec3(0.38f, 0.38f, 0.31f), steep);
      s.color = glm::mix(s.color, glm::vec3(0.16f, 0.26f, 0.12f), hollow * 0.6f);
      s.patch = glm::vec3(0.12f, 0.22f, 0.09f);
      s.patchShare = 0.8f;
      break;
    case GroundPalette::Meadow:
      // Fresh green, yellower toward the tops, with patches of drier grass.
      s.color = ramp({0.3f, 0.46f, 0.18f}, {0.37f, 0.5f, 0.2f}, {0.47f, 0.49f, 0.28f}, h);
      s.color = glm::mix(s.color, glm::vec3(0.46f, 0.4f, 0.3f), steep);
      s.color = glm::mix(s.color, glm::vec3(0.25f, 0.42f, 0.17f), hollow * 0.5f);
      s.patch = glm::vec3(0.52f, 0.53f, 0.24f);
      s.patchShare = 0.55f;
      break;
  }
  // High ground turns to bare rock, and the patches thin out on it and on the slopes.
  if (palette != GroundPalette::Snow && h > 0.88f)
    s.color = glm::mix(s.color, glm::vec3(0.52f, 0.5f, 0.47f), (h - 0.88f) / 0.12f);
  s.patchShare *= 1.0f - steep * 0.7f;
  s.color *= 0.95f + 0.1f * grain;
  return s;
}

GroundPalette groundPalette(const std::string& names) {
  std::string n = names;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  auto has = [&](const char* word) { return n.find(word) != std::string::npos; };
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

float pondWetness(const std::vector<Pond>& ponds, glm::vec2 p) {
  float wet = 0.0f;
  // The pond's mesh keeps its uneven shore within 86 % of its radius.
  for (const Pond& pond : ponds)
    wet = std::max(wet, 1.0f - over(glm::length(p - pond.centre), pond.radius * 0.86f, 4.0f));
  return wet;
}

MeshData terrainMesh(const engine::Terrain& t, GroundPalette palette, const std::vector<const engine::River*>& rivers,
                     const std::vector<Pond>& ponds) {
  MeshData data;
  const int res = t.resolution;
  const size_t n = static_cast<size_t>(res) * res;
  if (res < 2 || t.heights.size() < n) return data;
  float lo = 1e9f, hi = -1e9f;
  for (size_t i = 0; i < n; ++i) lo = std::min(lo, t.heights[i]), hi = std::max(hi, t.heights[i]);
  float range = std::max(hi - lo, 0.001f);
  auto height = [&](int x, int z) {
    return t.heights[static_cast<size_t>(std::clamp(z, 0, res - 1)) * res + std::clamp(x, 0, res - 1)];
  };
  auto point = [&](int x, int z) {
    return glm::vec3(t.size.x * x / float(res - 1), height(x, z), t.size.y * z / float(res - 1));
  };
  // How far each sample lies below the ground round it (about 10 m each way): the dips.
  const float cell = t.size.x / float(res - 1);
  const int reach = std::max(1, static_cast<int>(std::lround(10.0f / std::max(cell, 0.1f))));
  std::vector<float> dip(n);
  for (int z = 0; z < res; ++z)
    for (int x = 0; x < res; ++x) {
      float around =
          (height(x - reach, z) + height(x + reach, z) + height(x, z - reach) + height(x, z + reach)) * 0.25f;
      dip[static_cast<size_t>(z) * res + x] = around - height(x, z);
    }
  auto hollowAt = [&](int x, int z) { return dip[static_cast<size_t>(z) * res + x]; };
  const glm::vec3 origin = t.position();
  const glm::vec3 mud = palette == GroundPalette::Snow ? glm::vec3(0.5f, 0.53f, 0.58f) : glm::vec3(0.24f, 0.21f, 0.14f);
  data.vertices.reserve(static_cast<size_t>(res - 1) * (res - 1) * 6);
  for (int z = 0; z + 1 < res; ++z)
    for (int x = 0; x + 1 < res; ++x) {
      glm::vec3 a = point(x, z), b = point(x + 1, z), c = point(x + 1, z + 1), d = point(x, z + 1);
      float hollow = (hollowAt(x, z) + hollowAt(x + 1, z) + hollowAt(x + 1, z + 1) + hollowAt(x, z + 1)) * 0.25f;
      hollow = std::clamp(hollow / 1.5f, 0.0f, 1.0f);
      for (auto tri : {std::array<glm::vec3, 3>{a, d, c}, std::array<glm::vec3, 3>{a, c, b}}) {
        glm::vec3 nrm = glm::normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
        if (nrm.y < 0) nrm = -nrm;
        glm::vec3 mid = (tri[0] + tri[1] + tri[2]) / 3.0f;
        float grain =
            latticeValue(static_cast<int>(std::floor(mid.x * 0.5f)), static_cast<int>(std::floor(mid.z * 0.5f)), 3u);
        GroundShade s = groundShade(palette, (mid.y - lo) / range, 1.0f - nrm.y, hollow, grain);
        if (!rivers.empty() || !ponds.empty()) {
          const glm::vec2 at(mid.x + origin.x, mid.z + origin.z);
          float wet = std::max(rivers.empty() ? 0.0f : bankWetness(rivers, at), pondWetness(ponds, at));
          s.color = glm::mix(s.color, mud, wet * 0.8f);
          s.patchShare *= 1.0f - wet;
        }
        for (const glm::vec3& p : tri) data.vertices.push_back({p, nrm, s.color, s.patch, s.patchShare});
      }
    }
  return data;
}

}  // namespace presentation
