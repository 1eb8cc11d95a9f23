// The grass and bushes round the hunter: tufts gather in patches in the place's own colours and
// sink away toward the edge of their range; no bush stands on snow.
#include "presentation/ground_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/terrain.h"

namespace {

using presentation::GroundPalette;
using presentation::Instance;

class Cover : public ::testing::Test {
 protected:
  void SetUp() override {
    terrain = e.createObject("Ground")->addComponent<engine::Terrain>();
    terrain->object().transform().localPosition = {-200.0f, 0.0f, -200.0f};
    terrain->generate(41, {400.0f, 400.0f}, [](float x, float z) { return std::sin(x * 0.05f) + std::cos(z * 0.04f); });
  }
  void place(GroundPalette palette, std::vector<Instance>& grass, std::vector<Instance>& bushes,
             glm::vec3 eye = {0.0f, 2.0f, 0.0f}) const {
    presentation::groundCover(*terrain, palette, eye, {0.0f, 0.0f, 1.0f}, 1.0f, grass, bushes);
  }
  engine::Engine e;
  engine::Terrain* terrain = nullptr;
};

float sizeOf(const Instance& i) { return glm::length(glm::vec3(i.world[1])); }
float distanceOf(const Instance& i) { return glm::length(glm::vec2(i.world[3].x, i.world[3].z)); }

TEST_F(Cover, TuftsGatherInPatchesAndSinkAwayTowardTheEdgeOfTheirRange) {
  std::vector<Instance> grass, bushes;
  place(GroundPalette::Meadow, grass, bushes);
  ASSERT_GT(grass.size(), 200u);
  // Counted over 8 m squares ahead of the eye, some are thick with tufts and some thin:
  // patches, not an even scatter.
  std::vector<int> squares(6 * 4, 0);
  for (const Instance& g : grass) {
    int sx = static_cast<int>(std::floor((g.world[3].x + 24.0f) / 8.0f)), sz = static_cast<int>(g.world[3].z / 8.0f);
    if (sx >= 0 && sx < 6 && sz >= 0 && sz < 4) ++squares[static_cast<size_t>(sz * 6 + sx)];
  }
  auto [thin, thick] = std::minmax_element(squares.begin(), squares.end());
  EXPECT_GT(*thick, *thin * 2 + 4) << "thickest " << *thick << ", thinnest " << *thin;
  // Near the eye the tufts stand full size; by the edge of the range they have sunk low.
  float nearSize = 0.0f, edgeSize = 0.0f;
  int nearCount = 0, edgeCount = 0;
  for (const Instance& g : grass) {
    float d = distanceOf(g);
    EXPECT_LE(d, presentation::kCoverRange + 0.01f);
    if (d < 20.0f) nearSize += sizeOf(g), ++nearCount;
    if (d > presentation::kCoverRange - 4.0f) edgeSize += sizeOf(g), ++edgeCount;
  }
  ASSERT_GT(nearCount, 0);
  ASSERT_GT(edgeCount, 0);
  EXPECT_LT(edgeSize / edgeCount, nearSize / nearCount * 0.7f);
  // The same ground seen from the same place gives the same cover.
  std::vector<Instance> again, againBushes;
  place(GroundPalette::Meadow, again, againBushes);
  ASSERT_EQ(again.size(), grass.size());
  for (size_t i = 0; i < grass.size(); ++i) EXPECT_EQ(again[i].world, grass[i].world);
}

TEST_F(Cover, EachPlaceTintsItsGrassItsOwnWayAndSnowHasNoBushes) {
  auto meanTint = [&](GroundPalette p, size_t& bushCount) {
    std::vector<Instance> grass, bushes;
    place(p, grass, bushes);
    bushCount = bushes.size();
    glm::vec3 sum(0.0f);
    for (const Instance& g : grass) sum += glm::vec3(g.tint);
    return grass.empty() ? sum : sum / static_cast<float>(grass.size());
  };
  size_t meadowBushes = 0, savannaBushes = 0, forestBushes = 0, snowBushes = 0;
  const glm::vec3 meadow = meanTint(GroundPalette::Meadow, meadowBushes);
  const glm::vec3 savanna = meanTint(GroundPalette::Savanna, savannaBushes);
  const glm::vec3 forest = meanTint(GroundPalette::Forest, forestBushes);
  meanTint(GroundPalette::Snow, snowBushes);
  EXPECT_GT(meadow.g, meadow.r * 1.15f) << "green grass";
  EXPECT_GT(savanna.r, savanna.g) << "golden grass";
  EXPECT_GT(savanna.g, savanna.b * 1.5f);
  EXPECT_LT(forest.g, meadow.g) << "the woods' grass is darker";
  EXPECT_GT(meadowBushes + savannaBushes + forestBushes, 0u);
  EXPECT_EQ(snowBushes, 0u);
}

}  // namespace
