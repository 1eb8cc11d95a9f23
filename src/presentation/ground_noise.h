// Smooth value noise over the ground's x, z, for the presentation's meshes (the shape of the hills
// beyond the terrain, the grain of its colours). Drawn only, never read by the game.
#pragma once

#include <cmath>
#include <cstdint>

namespace presentation {

/// A value in [0, 1) fixed for each whole lattice point.
inline float latticeValue(int x, int z, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

/// Noise in [0, 1) that varies smoothly over about one unit of x and z.
inline float smoothNoise(float x, float z, uint32_t salt) {
  float fx = std::floor(x), fz = std::floor(z);
  int x0 = static_cast<int>(fx), z0 = static_cast<int>(fz);
  float tx = x - fx, tz = z - fz;
  tx = tx * tx * (3.0f - 2.0f * tx);
  tz = tz * tz * (3.0f - 2.0f * tz);
  float a = latticeValue(x0, z0, salt), b = latticeValue(x0 + 1, z0, salt);
  float c = latticeValue(x0, z0 + 1, salt), d = latticeValue(x0 + 1, z0 + 1, salt);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * tz;
}

/// Octaves of smoothNoise, each twice as fine and half as strong; in [0, 1).
inline float fractalNoise(float x, float z, int octaves, uint32_t salt) {
  float sum = 0.0f, amp = 1.0f, norm = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * smoothNoise(x, z, salt + static_cast<uint32_t>(o) * 7919u);
    norm += amp;
    amp *= 0.5f;
    x *= 2.03f, z *= 2.03f;
  }
  return sum / norm;
}

}  // namespace presentation
