// Model names as scenes give them, and the body parts the vertex shader animates.
#include "presentation/model_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/level_data.h"

namespace {

using presentation::Bone;
using presentation::ModelFamily;
using presentation::ModelLibrary;

// A "dead_" prefix is stripped and marks a body only for animals: "dead_bear" gives bear with dead
// set, while "dead_rock" gives rock with dead false. Case does not matter, and an unknown or empty
// name falls back to the crate instead of failing.
TEST(ModelLibrary, NamesResolveToSpeciesPropsBodiesOrACrate) {
  struct Case {
    const char* name;
    const char* resolved;
    ModelFamily family;
    bool dead;
  };
  const Case cases[] = {
      {"stag", "stag", ModelFamily::Quadruped, false},   {"Crocodile", "crocodile", ModelFamily::Quadruped, false},
      {"eagle", "eagle", ModelFamily::Bird, false},      {"dead_bear", "bear", ModelFamily::Quadruped, true},
      {"dead_duck", "duck", ModelFamily::Bird, true},    {"big_pine", "pine", ModelFamily::Foliage, false},
      {"acacia", "acacia", ModelFamily::Foliage, false}, {"terrain_snow", "terrain", ModelFamily::Terrain, false},
      {"Lake", "water", ModelFamily::Water, false},      {"dead_rock", "rock", ModelFamily::Prop, false},
      {"spaceship", "crate", ModelFamily::Prop, false},  {"", "crate", ModelFamily::Prop, false},
  };
  for (const Case& c : cases) {
    auto info = ModelLibrary::resolve(c.name);
    EXPECT_EQ(info.resolved, c.resolved) << c.name;
    EXPECT_EQ(info.family, c.family) << c.name;
    EXPECT_EQ(info.dead, c.dead) << c.name;
  }
}

// Gathers the part numbers used by a model's vertices. The set drops repeats, so it tells whether
// a part is present, not how much of the mesh it moves.
std::set<int> bones(const char* name) {
  std::set<int> out;
  for (const auto& v : ModelLibrary::build(ModelLibrary::resolve(name)).vertices) out.insert(static_cast<int>(v.bone));
  return out;
}

// Four-legged animals need all six parts; birds are held only to two wings and a head.
TEST(ModelLibrary, EveryAnimalHasThePartsItsClipsMove) {
  for (const char* s : {"stag", "bear", "wolf", "boar", "hippo", "rhino", "crocodile", "lion"}) {
    auto b = bones(s);
    for (Bone part :
         {Bone::LegFrontLeft, Bone::LegFrontRight, Bone::LegBackLeft, Bone::LegBackRight, Bone::Head, Bone::Tail})
      EXPECT_TRUE(b.count(static_cast<int>(part))) << s << " lacks part " << static_cast<int>(part);
  }
  for (const char* s : {"eagle", "owl", "duck", "pigeon", "crow"}) {
    auto b = bones(s);
    EXPECT_TRUE(b.count(static_cast<int>(Bone::WingLeft)) && b.count(static_cast<int>(Bone::WingRight))) << s;
    EXPECT_TRUE(b.count(static_cast<int>(Bone::Head))) << s;
  }
  EXPECT_TRUE(bones("pine").count(static_cast<int>(Bone::Foliage)));
}

TEST(ModelLibrary, AnimalsStandOnTheGroundFacingForwardAndBodiesLieDown) {
  for (const char* s : {"stag", "bear", "rhino", "lion"}) {
    auto mesh = ModelLibrary::build(ModelLibrary::resolve(s));
    ASSERT_FALSE(mesh.vertices.empty()) << s;
    // The corners start far beyond any model's size and the wrong way round, so the first vertex
    // replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    EXPECT_NEAR(lo.y, 0.0f, 0.01f) << s << ": feet on the ground";
    // The longer side being z catches a model built sideways, but not one built back to front; the
    // mean z of the head's vertices settles that.
    EXPECT_GT(hi.z - lo.z, hi.x - lo.x) << s << ": long along +z, the way it walks";
    // The head is at the front.
    float headZ = 0.0f;
    int n = 0;
    for (const auto& v : mesh.vertices)
      if (static_cast<int>(v.bone) == static_cast<int>(Bone::Head)) headZ += v.position.z, ++n;
    // A model without head vertices divides zero by zero, and the NaN fails this comparison too.
    EXPECT_GT(headZ / n, 0.0f) << s;
    auto dead = ModelLibrary::build(ModelLibrary::resolve(std::string("dead_") + s));
    float deadTop = -1e9f;
    for (const auto& v : dead.vertices) deadTop = std::max(deadTop, v.position.y);
    EXPECT_LT(deadTop, hi.y) << s << ": a body lies lower than the animal stood";
  }
}

// Through the starting rifle at its closest zoom, on a 1280 x 720 screen, every animal 250 m
// away stands 16 pixels tall and every bird's wings span 10: a hunter can find them.
TEST(ModelLibrary, EverySpeciesIsBigEnoughToSeeAtTwoHundredAndFiftyMetres) {
  auto rifles = wildpath::content::loadRifles();
  ASSERT_FALSE(rifles.empty());
  ASSERT_FALSE(rifles[0].zoomFOVs.empty());
  // The narrowest field of view is the strongest zoom.
  float fov = *std::min_element(rifles[0].zoomFOVs.begin(), rifles[0].zoomFOVs.end());
  // The view is 2 * 250 * tan(fov / 2) metres high at that distance, shared among 720 rows. With a
  // field of view of 10 degrees that is about 43.7 m, or 0.061 m a pixel, so 16 pixels would need
  // an animal about 0.97 m tall and 10 pixels a wingspan of about 0.61 m.
  float metresPerPixel = 2.0f * 250.0f * std::tan(glm::radians(fov) * 0.5f) / 720.0f;
  struct Case {
    const char* species;
    bool bird;
  } cases[] = {{"stag", false},  {"bear", false},      {"wolf", false}, {"boar", false}, {"hippo", false},
               {"rhino", false}, {"crocodile", false}, {"lion", false}, {"eagle", true}, {"owl", true},
               {"duck", true},   {"pigeon", true},     {"crow", true}};
  for (const Case& c : cases) {
    auto mesh = ModelLibrary::build(ModelLibrary::resolve(c.species));
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    // Models face +z, so wings spread along x; the other animals are judged by their height on y.
    if (c.bird)
      EXPECT_GE((hi.x - lo.x) / metresPerPixel, 10.0f) << c.species << ": wingspan in pixels";
    else
      EXPECT_GE((hi.y - lo.y) / metresPerPixel, 16.0f) << c.species << ": height in pixels";
  }
}

}  // namespace
