/*
 * Turns a grid of height samples into a continuous surface and answers height, normal and ray
 * queries against it. Queries take world points and subtract position(), the grid's low x and z
 * corner, before dividing the area into resolution - 1 cells per side. Heights, surfaceNormalAt
 * and raycast share the same bilinear patch per cell, while normalAt takes differences between
 * points one cell apart. Enabling a terrain registers it with physics, which also answers
 * activeTerrain.
 */
#include "platform/engine/terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"

namespace engine {

// The description is built on the first call and the same object is returned from then on, so
// references to it stay valid.
const ClassInfo& Terrain::staticClass() {
  static const ClassInfo info = [] {
    ClassInfo i("Terrain");
    ClassBuilder<Terrain> b(i);
    b.field("resolution", &Terrain::resolution, "samples per side");
    b.field("heights", &Terrain::heights, "heights row by row along z, relative to the object's y");
    return i;
  }();
  return info;
}
const ClassInfo& Terrain::classInfo() const { return staticClass(); }

Vec3 Terrain::position() const { return object().transform().position(); }

namespace {
// The fields are public and can disagree, so queries check here before indexing. Two samples per
// side is the least that makes a cell, and it keeps resolution - 1 from being a zero divisor.
bool usable(const Terrain& t) {
  return t.resolution >= 2 && t.heights.size() >= static_cast<size_t>(t.resolution) * t.resolution && t.size.x > 0.0f &&
         t.size.y > 0.0f;
}
}  // namespace

float Terrain::sampleHeight(Vec3 p) const {
  const Vec3 o = position();
  return sampleLocal(p.x - o.x, p.z - o.z);
}

// Points off the field take the height of the nearest edge. With resolution 3 and size.x 100, lx
// 75 gives fx 1.5, so x0 is 1 and tx is 0.5.
float Terrain::sampleLocal(float lx, float lz) const {
  if (!usable(*this)) return 0.0f;
  float fx = std::clamp(lx / size.x, 0.0f, 1.0f) * (resolution - 1);
  float fz = std::clamp(lz / size.y, 0.0f, 1.0f) * (resolution - 1);
  // At the far edge fx equals resolution - 1. Stopping at resolution - 2 keeps the x0 + 1 sample
  // in range and lets tx reach 1 instead.
  int x0 = std::min(static_cast<int>(fx), resolution - 2);
  int z0 = std::min(static_cast<int>(fz), resolution - 2);
  float tx = fx - x0, tz = fz - z0;
  const float* row0 = heights.data() + static_cast<size_t>(z0) * resolution + x0;
  const float* row1 = row0 + resolution;
  float a = row0[0] + (row0[1] - row0[0]) * tx;
  float b = row1[0] + (row1[1] - row1[0]) * tx;
  return a + (b - a) * tz;
}

float Terrain::worldHeight(Vec3 p) const {
  const Vec3 o = position();
  return (usable(*this) ? sampleLocal(p.x - o.x, p.z - o.z) : 0.0f) + o.y;
}

Vec3 Terrain::normalAt(Vec3 p) const { return normalAt(p, position()); }

// Takes the slope across two cells in each direction. With ex 10, hl 1 and hr 3, x becomes -2 / 20
// = -0.1, so the normal leans toward the lower side.
Vec3 Terrain::normalAt(Vec3 p, Vec3 o) const {
  if (!usable(*this)) return Vec3(0, 1, 0);
  float ex = size.x / (resolution - 1), ez = size.y / (resolution - 1);
  // The neighbours' world points first, then relative to the corner: as sampleHeight rounds.
  float hl = sampleLocal((p.x - ex) - o.x, p.z - o.z), hr = sampleLocal((p.x + ex) - o.x, p.z - o.z);
  float hd = sampleLocal(p.x - o.x, (p.z - ez) - o.z), hu = sampleLocal(p.x - o.x, (p.z + ez) - o.z);
  return normalizedOrZero(Vec3((hl - hr) / (2.0f * ex), 1.0f, (hd - hu) / (2.0f * ez)));
}

Vec3 Terrain::surfaceNormalAt(Vec3 p) const {
  if (!usable(*this)) return Vec3(0, 1, 0);
  Vec3 o = position();
  float cw = size.x / (resolution - 1), ch = size.y / (resolution - 1);
  float fx = std::clamp((p.x - o.x) / cw, 0.0f, float(resolution - 1));
  float fz = std::clamp((p.z - o.z) / ch, 0.0f, float(resolution - 1));
  int x0 = std::min(static_cast<int>(fx), resolution - 2);
  int z0 = std::min(static_cast<int>(fz), resolution - 2);
  float s = fx - x0, t = fz - z0;
  auto h = [&](int x, int z) { return heights[static_cast<size_t>(z) * resolution + x]; };
  float h00 = h(x0, z0), h10 = h(x0 + 1, z0), h01 = h(x0, z0 + 1), h11 = h(x0 + 1, z0 + 1);
  // The twist of the patch: zero when the four corners lie in one plane. It makes the slope along
  // x change with t and the slope along z change with s.
  float e = h00 - h10 - h01 + h11;
  float dx = ((h10 - h00) + e * t) / cw, dz = ((h01 - h00) + e * s) / ch;
  return glm::normalize(Vec3(-dx, 1.0f, -dz));
}

// Edges count as inside, and p.y plays no part.
bool Terrain::contains(Vec3 p) const {
  Vec3 o = position();
  return p.x >= o.x && p.z >= o.z && p.x <= o.x + size.x && p.z <= o.z + size.y;
}

// Walks the grid cells under the ray (in sample units) and solves, in each, where the ray's
// height meets the bilinear patch: y(τ) − h(s(τ), t(τ)) is quadratic in τ.
std::optional<RaycastHit> Terrain::raycast(Vec3 origin, Vec3 dir, float maxDistance) const {
  // Written as a negated comparison so that a NaN distance is rejected too.
  if (!usable(*this) || !(maxDistance >= 0.0f)) return std::nullopt;
  const Vec3 o = position();
  const int n = resolution - 1;
  const float cw = size.x / n, ch = size.y / n;
  // Ray in sample units: u along x, v along z; y relative to the terrain.
  const float u0 = (origin.x - o.x) / cw, v0 = (origin.z - o.z) / ch, y0 = origin.y - o.y;
  // Only the direction is rescaled, not the ray parameter, so with a unit dir every t below is
  // still a world distance.
  const float du = dir.x / cw, dv = dir.z / ch, dy = dir.y;
  // The cap keeps the end finite for a vertical ray, which never meets a cell border that would
  // bound it.
  float tIn = 0.0f, tOut = std::min(maxDistance, 1e30f);
  // Narrows [tIn, tOut] to the part of the ray over the grid on one axis. A ray parallel to that
  // axis's borders is either inside for its whole length or never.
  auto clip = [&](float p, float d) {
    if (std::abs(d) < 1e-12f) return p >= 0.0f && p <= float(n);
    float a = (0.0f - p) / d, b = (float(n) - p) / d;
    if (a > b) std::swap(a, b);
    tIn = std::max(tIn, a);
    tOut = std::min(tOut, b);
    return tIn <= tOut;
  };
  if (!clip(u0, du) || !clip(v0, dv)) return std::nullopt;

  auto h = [&](int x, int z) { return heights[static_cast<size_t>(z) * resolution + x]; };
  // A ray entering at the far edge floors to n, which is one past the last cell, hence the clamp.
  int cx = std::clamp(static_cast<int>(std::floor(u0 + du * tIn)), 0, n - 1);
  int cz = std::clamp(static_cast<int>(std::floor(v0 + dv * tIn)), 0, n - 1);
  const int sx = du > 0 ? 1 : -1, sz = dv > 0 ? 1 : -1;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Distance at which the ray leaves the current column. With u0 0.5, du 0.25 and cx 0 it is (1 -
  // 0.5) / 0.25 = 2, and stepU adds 4 for each further column.
  float nextU = std::abs(du) < 1e-12f ? kInf : ((cx + (sx > 0 ? 1 : 0)) - u0) / du;
  float nextV = std::abs(dv) < 1e-12f ? kInf : ((cz + (sz > 0 ? 1 : 0)) - v0) / dv;
  const float stepU = std::abs(du) < 1e-12f ? kInf : 1.0f / std::abs(du);
  const float stepV = std::abs(dv) < 1e-12f ? kInf : 1.0f / std::abs(dv);
  float t = tIn;
  for (;;) {
    float tEnd = std::min({nextU, nextV, tOut});
    float h00 = h(cx, cz), h10 = h(cx + 1, cz), h01 = h(cx, cz + 1), h11 = h(cx + 1, cz + 1);
    float ya = y0 + dy * t, yb = y0 + dy * tEnd;
    // A bilinear patch never leaves the range of its corners, so a cell whose range the ray's
    // height misses needs no solving.
    float lo = std::min({h00, h10, h01, h11}), hi = std::max({h00, h10, h01, h11});
    if (std::min(ya, yb) <= hi && std::max(ya, yb) >= lo) {
      float s0 = u0 - cx, t0 = v0 - cz;
      float b = h10 - h00, c = h01 - h00, e = h00 - h10 - h01 + h11;
      // Coefficients of the gap between ray and patch. Over flat ground at 0, with y0 10 and dy
      // -1, they are A 0, B -1 and C 10, giving a root at 10.
      float A = -e * du * dv;
      float B = dy - b * du - c * dv - e * (s0 * dv + t0 * du);
      float C = y0 - h00 - b * s0 - c * t0 - e * s0 * t0;
      float roots[2];
      int count = 0;
      if (std::abs(A) < 1e-9f) {
        if (std::abs(B) > 1e-12f) roots[count++] = -C / B;
      } else {
        float disc = B * B - 4.0f * A * C;
        if (disc >= 0.0f) {
          float sq = std::sqrt(disc);
          // Adding the root with B's own sign avoids subtracting nearly equal numbers; the other
          // root then follows from C / q.
          float q = -0.5f * (B + (B >= 0.0f ? sq : -sq));
          float r1 = q / A, r2 = std::abs(q) > 1e-20f ? C / q : r1;
          roots[count++] = std::min(r1, r2);
          roots[count++] = std::max(r1, r2);
        }
      }
      for (int i = 0; i < count; ++i) {
        float r = roots[i];
        // A root outside this cell's stretch belongs to the patch extended past its borders, not
        // to the surface.
        if (r < t - 1e-6f || r > tEnd + 1e-6f || r < 0.0f) continue;
        // Only a crossing from above to below counts (the height gap falls through zero).
        if (2.0f * A * r + B >= 0.0f) continue;
        RaycastHit hit;
        hit.distance = std::max(r, 0.0f);
        hit.point = origin + dir * hit.distance;
        float s = std::clamp(s0 + du * r, 0.0f, 1.0f), tt = std::clamp(t0 + dv * r, 0.0f, 1.0f);
        hit.normal = glm::normalize(Vec3(-(b + e * tt) / cw, 1.0f, -(c + e * s) / ch));
        return hit;
      }
    }
    if (tEnd >= tOut) break;
    t = tEnd;
    // On a tie the z step goes first; the next pass has a stretch of zero length and then steps
    // along x.
    if (nextU < nextV) {
      cx += sx;
      nextU += stepU;
      if (cx < 0 || cx >= n) break;
    } else {
      cz += sz;
      nextV += stepV;
      if (cz < 0 || cz >= n) break;
    }
  }
  return std::nullopt;
}

// Physics is handed this pointer, so onDisable must take it back.
void Terrain::onEnable() { engine().physics().addTerrain(this); }
void Terrain::onDisable() { engine().physics().removeTerrain(this); }

Terrain* activeTerrain(Engine& engine) { return engine.physics().activeTerrain(); }

}  // namespace engine
