#include "platform/engine/terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"

namespace engine {

const ClassInfo& Terrain::staticClass() {
  static const ClassInfo info("Terrain");
  return info;
}
const ClassInfo& Terrain::classInfo() const { return staticClass(); }

Vec3 Terrain::position() const { return object().transform().position(); }

float Terrain::sampleHeight(Vec3 p) const {
  if (resolution < 2 || heights.size() < static_cast<size_t>(resolution) * resolution) return 0.0f;
  Vec3 o = position();
  float fx = std::clamp((p.x - o.x) / size.x, 0.0f, 1.0f) * (resolution - 1);
  float fz = std::clamp((p.z - o.z) / size.y, 0.0f, 1.0f) * (resolution - 1);
  int x0 = std::min(static_cast<int>(fx), resolution - 2);
  int z0 = std::min(static_cast<int>(fz), resolution - 2);
  float tx = fx - x0, tz = fz - z0;
  auto h = [&](int x, int z) { return heights[static_cast<size_t>(z) * resolution + x]; };
  float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx;
  float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * tx;
  return a + (b - a) * tz;
}

Vec3 Terrain::normalAt(Vec3 p) const {
  float e = std::max(size.x, size.y) / std::max(resolution - 1, 1);
  float hl = sampleHeight(p - Vec3(e, 0, 0)), hr = sampleHeight(p + Vec3(e, 0, 0));
  float hd = sampleHeight(p - Vec3(0, 0, e)), hu = sampleHeight(p + Vec3(0, 0, e));
  return normalizedOrZero(Vec3(hl - hr, 2.0f * e, hd - hu));
}

namespace {
struct TerrainList {
  explicit TerrainList(Engine&) {}
  std::vector<Terrain*> enabled;
};
}  // namespace

void Terrain::onEnable() { engine().service<TerrainList>().enabled.push_back(this); }
void Terrain::onDisable() { std::erase(engine().service<TerrainList>().enabled, this); }

Terrain* activeTerrain(Engine& engine) {
  auto& list = engine.service<TerrainList>().enabled;
  return list.empty() ? nullptr : list.back();
}

}  // namespace engine
