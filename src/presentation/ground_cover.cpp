#include "presentation/ground_cover.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/terrain.h"
#include "presentation/place_hash.h"

namespace presentation {

void groundCover(const engine::Terrain& t, GroundPalette palette, glm::vec3 eye, glm::vec3 forward, float density,
                 std::vector<Instance>& grass, std::vector<Instance>& bushes) {
  const float cell = 2.0f;
  glm::vec3 tint = palette == GroundPalette::Savanna  ? glm::vec3(0.8f, 0.7f, 0.42f)
                   : palette == GroundPalette::Forest ? glm::vec3(0.3f, 0.46f, 0.2f)
                   : palette == GroundPalette::Snow   ? glm::vec3(0.62f, 0.58f, 0.45f)
                                                      : glm::vec3(0.42f, 0.62f, 0.26f);
  // Snow buries most of the grass: a few dry stalks stand out of it.
  float grassShare = (palette == GroundPalette::Snow ? 0.15f : 0.7f) * density;
  // No green bushes stand on snow.
  float bushShare = palette == GroundPalette::Snow ? 0.0f : 0.012f;
  // Bushes take the ground's season: olive in the dry country, dark in the woods, frosted in snow.
  glm::vec3 leaves = palette == GroundPalette::Savanna  ? glm::vec3(1.15f, 1.0f, 0.6f)
                     : palette == GroundPalette::Forest ? glm::vec3(0.8f, 0.85f, 0.8f)
                     : palette == GroundPalette::Snow   ? glm::vec3(1.6f, 1.5f, 1.7f)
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
      glm::vec2 at((gx + placeHash(gx, gz, 1.0f)) * cell, (gz + placeHash(gx, gz, 2.0f)) * cell);
      glm::vec2 rel = at - glm::vec2(eye.x, eye.z);
      float d = glm::length(rel);
      // Only what lies in front (and a little aside, for the sway of the view).
      if (d > kCoverRange || (d > 3.0f && glm::dot(rel / d, ahead) < -0.2f)) continue;
      float pick = placeHash(gx, gz, 3.0f);
      bool bush = pick < bushShare;
      // Thinner toward the range's edge, so the cover does not stop at a line.
      if (!bush && pick > grassShare * std::min(1.0f, (kCoverRange - d) / 12.0f)) continue;
      glm::vec3 p(at.x, 0.0f, at.y);
      if (!t.contains(p)) continue;
      p.y = corner.y + t.sampleHeight(p);
      float s = 0.7f + 0.7f * placeHash(gx, gz, 4.0f);
      Instance inst;
      inst.world = glm::rotate(glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(bush ? s * 0.6f : s)),
                               6.2831853f * placeHash(gx, gz, 5.0f), glm::vec3(0, 1, 0));
      inst.tint = glm::vec4((bush ? leaves : tint) * (0.85f + 0.3f * placeHash(gx, gz, 6.0f)), 1.0f);
      (bush ? bushes : grass).push_back(inst);
    }
}

}  // namespace presentation
