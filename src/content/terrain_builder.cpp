/*
 * Turns a level's terrain data into a height field and an object that carries it. Hashed grid
 * values are blended into smooth noise, noiseHeight sums several octaves of it, and buildTerrain
 * pulls the sum toward a middle level near the route. The heights depend on nothing but the data
 * and the route, so finished fields are kept in an engine service and used again for equal inputs.
 */
#include "content/terrain_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

namespace wildpath::content {

namespace {

// Gives the same value from 0 to 1, both included, for the same arguments. The sums are unsigned,
// so negative coordinates and overflow simply wrap. The low 24 bits are kept because a float holds
// them exactly.
float hash(int x, int z, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Blends the four corners of the cell around the point. The curve 3t² - 2t³ is level at both ends,
// so slopes meet without creases at cell borders. floor, unlike a plain cast, puts -0.3 in cell -1
// with a fraction of 0.7.
float valueNoise(float x, float z, int seed) {
  int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
  float tx = x - x0, tz = z - z0;
  tx = tx * tx * (3 - 2 * tx);
  tz = tz * tz * (3 - 2 * tz);
  float a = hash(x0, z0, seed), b = hash(x0 + 1, z0, seed);
  float c = hash(x0, z0 + 1, seed), d = hash(x0 + 1, z0 + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// The route is a closed loop: the modulo joins the last point to the first. The lower bound on the
// divisor keeps two equal points from dividing by zero, and an empty route gives 1e9, which leaves
// the hills unflattened.
float distanceToRoute(const std::vector<engine::Vec2>& route, engine::Vec2 p) {
  float best = 1e9f;
  for (size_t i = 0; i < route.size(); ++i) {
    engine::Vec2 a = route[i], b = route[(i + 1) % route.size()];
    engine::Vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

}  // namespace

float noiseHeight(const TerrainData& d, float x, float z) {
  float h = 0.0f, amp = 1.0f, freq = 1.0f / 90.0f, norm = 0.0f;
  // Roughness 0 gives 2 octaves, 0.5 gives 3 and 1 gives 5. It also raises the share each finer
  // octave keeps, from 0.35 to 0.65.
  int octaves = 2 + static_cast<int>(d.roughness * 3.0f);
  for (int o = 0; o < octaves; ++o) {
    h += amp * valueNoise(x * freq, z * freq, d.seed + o * 101);
    norm += amp;
    amp *= 0.35f + 0.3f * d.roughness;
    freq *= 2.1f;
  }
  // Dividing by the summed amplitudes keeps the result between 0 and the data's height, however
  // many octaves ran.
  return d.height * (h / norm);
}

namespace {

// Height fields made earlier in this run, by their inputs: a level loaded again reuses its ground.
struct TerrainCache {
  explicit TerrainCache(engine::Engine&) {}
  std::map<std::string, std::vector<float>> fields;
};

// Every input that shapes the heights has to be part of the key, or a changed level would get old
// ground. The palette only picks the model, so it is left out.
std::string cacheKey(const TerrainData& d, const std::vector<engine::Vec2>& route) {
  std::ostringstream key;
  key << d.size << ' ' << d.resolution << ' ' << d.height << ' ' << d.roughness << ' ' << d.seed;
  for (engine::Vec2 p : route) key << ' ' << p.x << ',' << p.y;
  return key.str();
}

}  // namespace

engine::SceneObject* buildTerrain(engine::Engine& engine, const TerrainData& data,
                                  const std::vector<engine::Vec2>& route, engine::SceneObject* parent,
                                  const std::string& name) {
  auto* o = engine.createObject(name, parent);
  auto* t = o->addComponent<engine::Terrain>();
  auto& cache = engine.service<TerrainCache>().fields;
  const std::string key = cacheKey(data, route);
  // A hit skips generate, so the resolution and size must be set here along with the heights.
  if (auto it = cache.find(key); it != cache.end()) {
    t->resolution = data.resolution;
    t->size = engine::Vec2(data.size, data.size);
    t->heights = it->second;
  } else {
    // The vehicle's track is smoothed toward the local average so the ride stays level.
    t->generate(data.resolution, engine::Vec2(data.size, data.size), [&](float x, float z) {
      float h = noiseHeight(data, x, z);
      float d = distanceToRoute(route, {x, z});
      // 0 up to 6 units from the route, 0.5 at 21 and 1 from 36 on. On the track a quarter of the
      // relief remains: with a height of 20, a noise height of 18 becomes 10 + 8 * 0.25 = 12.
      float flat = std::clamp((d - 6.0f) / 30.0f, 0.0f, 1.0f);
      float smooth = data.height * 0.5f;
      return smooth + (h - smooth) * (0.25f + 0.75f * flat);
    });
    cache.emplace(key, t->heights);
  }
  o->addComponent<engine::TerrainCollider>();
  auto* m = o->addComponent<engine::ModelRenderer>();
  m->model = "terrain_" + data.palette;
  return o;
}

}  // namespace wildpath::content
