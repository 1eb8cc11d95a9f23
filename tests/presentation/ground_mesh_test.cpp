// The ground's meshes: the land beyond the terrain joins its edge without a seam and rises to a
// horizon on every palette; the terrain's colours follow its palette, slope and dips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/terrain.h"
#include "presentation/horizon_mesh.h"
#include "presentation/terrain_mesh.h"

namespace {

using presentation::GroundPalette;

class Ground : public ::testing::Test {
 protected:
  void SetUp() override {
    // A small bumpy field away from the origin, with a dip in its middle.
    terrain = e.createObject("Ground")->addComponent<engine::Terrain>();
    terrain->object().transform().localPosition = {-300.0f, 4.0f, 120.0f};
    terrain->generate(9, {80.0f, 60.0f}, [](float x, float z) {
      float dip = std::max(0.0f, 12.0f - std::hypot(x - 40.0f, z - 30.0f)) * 0.4f;
      return 3.0f * std::sin(x * 0.15f) + 2.0f * std::cos(z * 0.2f) - dip;
    });
  }
  engine::Engine e;
  engine::Terrain* terrain = nullptr;
};

TEST_F(Ground, TheLandBeyondJoinsTheTerrainsEdgeAndRisesToAHorizonOnEveryPalette) {
  const int res = terrain->resolution;
  for (GroundPalette palette :
       {GroundPalette::Meadow, GroundPalette::Savanna, GroundPalette::Forest, GroundPalette::Snow}) {
    SCOPED_TRACE(static_cast<int>(palette));
    const presentation::MeshData far = presentation::horizonMesh(*terrain, palette);
    ASSERT_FALSE(far.vertices.empty());
    // Every sample on the terrain's edge is a corner of the land beyond, exactly.
    for (int i = 0; i < res; ++i)
      for (auto [x, z] : {std::pair{i, 0}, std::pair{i, res - 1}, std::pair{0, i}, std::pair{res - 1, i}}) {
        glm::vec3 p(terrain->size.x * x / float(res - 1), terrain->heights[static_cast<size_t>(z) * res + x],
                    terrain->size.y * z / float(res - 1));
        bool met = std::any_of(far.vertices.begin(), far.vertices.end(),
                               [&](const presentation::Vertex& v) { return glm::length(v.position - p) < 1e-4f; });
        EXPECT_TRUE(met) << "edge sample " << x << ", " << z;
      }
    // Nothing of it lies over the terrain, its far rim stands out at the reach all round, and
    // ridges there stand well above the terrain's highest ground.
    const glm::vec2 centre = terrain->size * 0.5f;
    float farthest = 0.0f, nearest = 1e9f, highest = -1e9f;
    for (const presentation::Vertex& v : far.vertices) {
      glm::vec2 d = glm::vec2(v.position.x, v.position.z) - centre;
      EXPECT_TRUE(std::abs(d.x) >= terrain->size.x * 0.5f - 1e-3f || std::abs(d.y) >= terrain->size.y * 0.5f - 1e-3f);
      float r = glm::length(d);
      farthest = std::max(farthest, r);
      if (r > presentation::kHorizonReach - 1.0f)
        nearest = std::min(nearest, r), highest = std::max(highest, v.position.y);
      EXPECT_TRUE(std::isfinite(v.position.y));
    }
    EXPECT_NEAR(farthest, presentation::kHorizonReach, 1.0f);
    EXPECT_NEAR(nearest, presentation::kHorizonReach, 1.0f);
    float top = *std::max_element(terrain->heights.begin(), terrain->heights.end());
    EXPECT_GT(highest, top + 40.0f);
  }
}

// The mean colour of a mesh's triangles, of those within `radius` of the terrain's middle, or
// of those beyond it (a negative radius).
glm::vec3 meanColour(const presentation::MeshData& m, glm::vec2 middle, float radius = 1e9f) {
  glm::vec3 sum(0.0f);
  int n = 0;
  for (const presentation::Vertex& v : m.vertices) {
    float d = glm::length(glm::vec2(v.position.x, v.position.z) - middle);
    if (radius >= 0 ? d > radius : d < -radius) continue;
    sum += v.color, ++n;
  }
  return n ? sum / float(n) : sum;
}

TEST_F(Ground, EachPaletteReadsAsItsPlaceAndSnowHoldsBlueShadowInTheDips) {
  const glm::vec2 middle = terrain->size * 0.5f;
  auto mean = [&](GroundPalette p) { return meanColour(presentation::terrainMesh(*terrain, p), middle); };
  auto luma = [](glm::vec3 c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); };
  const glm::vec3 meadow = mean(GroundPalette::Meadow), savanna = mean(GroundPalette::Savanna),
                  forest = mean(GroundPalette::Forest), snow = mean(GroundPalette::Snow);
  EXPECT_GT(meadow.g, meadow.r);
  EXPECT_GT(savanna.r, savanna.g);
  EXPECT_GT(savanna.g, savanna.b * 1.5f) << "golden, not grey";
  EXPECT_GT(forest.g, forest.r);
  EXPECT_LT(luma(forest), luma(meadow) * 0.85f) << "the woods are darker than the meadow";
  EXPECT_GT(luma(snow), luma(savanna));
  EXPECT_GT(snow.b, snow.r);
  // The dip in the field's middle is shaded bluer and darker than the open snow round it.
  const presentation::MeshData field = presentation::terrainMesh(*terrain, GroundPalette::Snow);
  const glm::vec3 dip = meanColour(field, middle, 5.0f), open = meanColour(field, middle, -20.0f);
  EXPECT_LT(luma(dip), luma(open) - 0.03f);
  EXPECT_GT(dip.b - dip.r, open.b - open.r);
  // Every vertex carries a patch colour and a share of it the renderer can blend.
  for (const presentation::Vertex& v : field.vertices) {
    EXPECT_GE(v.bone, 0.0f);
    EXPECT_LE(v.bone, 1.0f);
    EXPECT_GT(v.pivot.b, 0.0f);
  }
}

TEST_F(Ground, TheHillsBeyondWearTheGroundsColoursAndTheFarRangeRisesBehindANearerLine) {
  const glm::vec2 centre = terrain->size * 0.5f;
  const float top = *std::max_element(terrain->heights.begin(), terrain->heights.end());
  for (GroundPalette palette :
       {GroundPalette::Meadow, GroundPalette::Savanna, GroundPalette::Forest, GroundPalette::Snow}) {
    SCOPED_TRACE(static_cast<int>(palette));
    const presentation::MeshData far = presentation::horizonMesh(*terrain, palette);
    // The first hundred metres beyond the edge are the field's own ground, not a band of rock
    // or haze-grey: their colour is the terrain's, channel by channel.
    const glm::vec3 field = meanColour(presentation::terrainMesh(*terrain, palette), centre);
    const glm::vec3 hills = meanColour(far, centre, 100.0f);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(hills[c], field[c], 0.08f) << "channel " << c;
    // Seen from the field's middle, round the whole horizon, a nearer line of ridges stands
    // against a farther, higher range: the far crests rise above the near ones in the view.
    constexpr int kBins = 16;  // fewer than the test field's 32 directions round its edge
    std::vector<float> nearLine(kBins, -1.0f), farLine(kBins, -1.0f);
    for (const presentation::Vertex& v : far.vertices) {
      glm::vec2 d = glm::vec2(v.position.x, v.position.z) - centre;
      float r = glm::length(d);
      int bin = static_cast<int>((std::atan2(d.y, d.x) + 3.1415927f) / 6.2831853f * kBins) % kBins;
      float angle = (v.position.y - top - 2.0f) / r;
      if (r > 250.0f && r < 600.0f)
        nearLine[static_cast<size_t>(bin)] = std::max(nearLine[static_cast<size_t>(bin)], angle);
      if (r > 850.0f) farLine[static_cast<size_t>(bin)] = std::max(farLine[static_cast<size_t>(bin)], angle);
    }
    int behind = 0;
    for (int b = 0; b < kBins; ++b)
      behind += farLine[static_cast<size_t>(b)] > nearLine[static_cast<size_t>(b)] ? 1 : 0;
    EXPECT_GT(behind, kBins * 3 / 4);
  }
}

TEST_F(Ground, APondsBanksAreWetAndTheFieldBeyondThemIsNot) {
  const glm::vec3 corner = terrain->position();
  const presentation::Pond pond{glm::vec2(corner.x + 20.0f, corner.z + 20.0f), 8.0f};
  const presentation::MeshData dry = presentation::terrainMesh(*terrain, GroundPalette::Savanna);
  const presentation::MeshData wet = presentation::terrainMesh(*terrain, GroundPalette::Savanna, {}, {pond});
  ASSERT_EQ(dry.vertices.size(), wet.vertices.size());
  int banks = 0;
  for (size_t i = 0; i < dry.vertices.size(); ++i) {
    const glm::vec3 p = dry.vertices[i].position;
    const float d = glm::length(glm::vec2(p.x + corner.x, p.z + corner.z) - pond.centre);
    if (d > pond.radius + 15.0f) {  // a triangle's middle lies within 10 m of its corners
      EXPECT_EQ(wet.vertices[i].color, dry.vertices[i].color) << "far from the pond";
    }
    // A triangle's colour is its middle's; a corner within the water's edge has its middle near it.
    if (d < pond.radius * 0.6f) {
      EXPECT_LT(glm::length(wet.vertices[i].color), glm::length(dry.vertices[i].color) * 0.8f);
      ++banks;
    }
  }
  EXPECT_GT(banks, 0);
}

}  // namespace
