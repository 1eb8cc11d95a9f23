// The wetness of the banks near the hunter, from the stretches of the rivers near him only.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/river.h"
#include "presentation/river_mesh.h"

namespace {

using presentation::RiverReach;

TEST(RiverReach, WetnessNearAPlaceIsTheWholeRiversWetness) {
  engine::Engine e;
  // A river that swings out of reach and back, and a straight one far off.
  auto* winding = e.createObject("Winding")->addComponent<engine::River>();
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) * 0.25f;
    winding->course.emplace_back(std::sin(t) * 40.0f, 1.0f, t * 12.0f - 60.0f);
  }
  winding->width = 6.0f;
  auto* far = e.createObject("Far")->addComponent<engine::River>();
  far->course = {{300, 0, -50}, {300, 0, 50}};
  const std::vector<const engine::River*> rivers = {winding, far};

  const float radius = 30.0f;
  for (glm::vec2 centre : {glm::vec2(0, 0), glm::vec2(25, 10), glm::vec2(-60, 0), glm::vec2(200, 200)}) {
    const std::vector<RiverReach> near = presentation::riversNear(rivers, centre, radius);
    for (float dx = -radius; dx <= radius; dx += 1.5f)
      for (float dz = -radius; dz <= radius; dz += 1.5f) {
        if (dx * dx + dz * dz > radius * radius) continue;
        const glm::vec2 p = centre + glm::vec2(dx, dz);
        ASSERT_EQ(presentation::bankWetness(near, p), presentation::bankWetness(rivers, p))
            << "centre (" << centre.x << ", " << centre.y << "), point (" << p.x << ", " << p.y << ")";
      }
  }
  // The far river is left out where it is out of reach; the winding one comes near in stretches.
  const std::vector<RiverReach> atOrigin = presentation::riversNear(rivers, glm::vec2(0, 0), radius);
  ASSERT_EQ(atOrigin.size(), 1u);
  EXPECT_GE(atOrigin[0].stretches.size(), 2u);
  EXPECT_TRUE(presentation::riversNear(rivers, glm::vec2(200, 200), radius).empty());
}

}  // namespace
