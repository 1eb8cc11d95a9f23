#include "presentation/ground_cover.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/terrain.h"
#include "presentation/ground_noise.h"
#include "presentation/place_hash.h"

namespace presentation {

namespace {

// A place's grass: the colour of its tips (the model darkens toward the root) and of the other
// grass its patches turn to, and how many tufts stand on a cell of open ground.
struct Sward {
  glm::vec3 grass, patch;
  float share;
};

Sward sward(GroundPalette palette) {
  switch (palette) {
    case GroundPalette::Savanna:
      // Golden, with patches of greener tussock.
      return {{0.86f, 0.7f, 0.38f}, {0.6f, 0.58f, 0.3f}, 0.7f};
    case GroundPalette::Forest:
      // Deep green and darker undergrowth.
      return {{0.36f, 0.5f, 0.2f}, {0.26f, 0.4f, 0.16f}, 0.7f};
    case GroundPalette::Snow:
      // Snow buries most of it: a few dry stalks stand out.
      return {{0.72f, 0.62f, 0.44f}, {0.6f, 0.52f, 0.4f}, 0.15f};
    case GroundPalette::Meadow:
      break;
  }
  // Fresh green with drier, yellower patches.
  return {{0.4f, 0.64f, 0.22f}, {0.5f, 0.6f, 0.24f}, 0.7f};
}

float smooth(float from, float to, float v) {
  float t = std::clamp((v - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void groundCover(const engine::Terrain& t, GroundPalette palette, glm::vec3 eye, glm::vec3 forward, float density,
                 std::vector<Instance>& grass, std::vector<Instance>& bushes) {
  const float cell = 2.0f;
  const Sward sw = sward(palette);
  const float grassShare = sw.share * density;
  // No green bushes stand on snow.
  const float bushShare = palette == GroundPalette::Snow ? 0.0f : 0.012f;
  // Bushes take the ground's season: dusty olive in the dry country, dark in the woods.
  const glm::vec3 leaves = palette == GroundPalette::Savanna  ? glm::vec3(1.15f, 0.82f, 0.68f)
                           : palette == GroundPalette::Forest ? glm::vec3(0.5f, 0.62f, 0.5f)
                                                              : glm::vec3(1.0f);
  glm::vec2 ahead = glm::length(glm::vec2(forward.x, forward.z)) > 1e-3f
                        ? glm::normalize(glm::vec2(forward.x, forward.z))
                        : glm::vec2(0.0f, 1.0f);
  glm::vec3 corner = t.position();
  int n = static_cast<int>(kCoverRange / cell);
  int cx = static_cast<int>(std::floor(eye.x / cell)), cz = static_cast<int>(std::floor(eye.z / cell));
  for (int dz = -n; dz <= n; ++dz)
    for (int dx = -n; dx <= n; ++dx) {
      float gx = static_cast<float>(cx + dx), gz = static_cast<float>(cz + dz);
      glm::vec2 mid((gx + 0.5f) * cell, (gz + 0.5f) * cell);
      glm::vec2 rel = mid - glm::vec2(eye.x, eye.z);
      float d = glm::length(rel);
      // Only what lies in front (and a little aside, for the sway of the view).
      if (d > kCoverRange + cell || (d > 4.0f && glm::dot(rel / d, ahead) < -0.25f)) continue;
      // Grass gathers in patches some fifteen metres across, thin between them; the tufts are
      // taller and closer in a patch's heart.
      float patch = fractalNoise(mid.x / 16.0f, mid.y / 16.0f, 2, 61u);
      float lush = smooth(0.35f, 0.72f, patch);
      // The tint drifts over a broader noise of its own, so patches of the other grass show.
      float turn = smooth(0.4f, 0.7f, fractalNoise(mid.x / 45.0f, mid.y / 45.0f, 2, 67u));
      float pick = placeHash(gx, gz, 3.0f);
      bool bush = pick < bushShare * 1.6f * smooth(0.3f, 0.6f, patch);
      float want = bush ? 1.0f : grassShare * (0.55f + 0.95f * lush);
      int tufts = static_cast<int>(want) + (placeHash(gx, gz, 7.0f) < want - std::floor(want) ? 1 : 0);
      for (int k = 0; k < tufts; ++k) {
        const float salt = 10.0f * static_cast<float>(k);
        glm::vec2 at((gx + placeHash(gx, gz, 1.0f + salt)) * cell, (gz + placeHash(gx, gz, 2.0f + salt)) * cell);
        float far = glm::length(at - glm::vec2(eye.x, eye.z));
        if (far > kCoverRange) continue;
        // Past twenty metres a tuft is a few pixels: fewer and a little larger stand there, and
        // toward the range's edge they thin and sink into the ground, so the cover fades out
        // rather than stopping at a line.
        float edge = smooth(kCoverRange, kCoverRange - 14.0f, far), distant = smooth(18.0f, 36.0f, far);
        if (!bush && placeHash(gx, gz, 8.0f + salt) > (0.1f + 0.9f * edge) * (1.0f - 0.5f * distant)) continue;
        glm::vec3 p(at.x, 0.0f, at.y);
        if (!t.contains(p)) continue;
        p.y = corner.y + t.sampleHeight(p);
        float vary = placeHash(gx, gz, 4.0f + salt);
        float s = bush ? (0.7f + 0.7f * vary) * 0.6f
                       : (0.8f + 0.6f * vary) * (0.85f + 0.5f * lush) * (0.4f + 0.6f * edge) * (1.0f + 0.25f * distant);
        Instance inst;
        inst.world = glm::rotate(glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(s)),
                                 6.2831853f * placeHash(gx, gz, 5.0f + salt), glm::vec3(0, 1, 0));
        float shade = 0.9f + 0.2f * placeHash(gx, gz, 6.0f + salt);
        glm::vec3 tint = bush ? leaves : glm::mix(sw.grass, sw.patch, turn);
        inst.tint = glm::vec4(tint * shade, 1.0f);
        (bush ? bushes : grass).push_back(inst);
      }
    }
}

}  // namespace presentation
