// What scenes' model names mean, and the pack's file each is drawn from.
#include "presentation/model_names.h"

#include <gtest/gtest.h>

namespace {

using presentation::ModelFamily;
using presentation::ModelNames;

// Runs a table of names through resolve, sets the variant where one applies, then compares file,
// family and dead flag. A "dead_" name shares the living animal's file, so "dead_bear" draws from
// "bear" with dead set, while "dead_rock" stays an ordinary prop. Unknown and empty names fall
// back to "crate".
TEST(ModelNames, NamesResolveToSpeciesPropsBodiesOrACrateEachWithItsFile) {
  struct Case {
    const char* name;
    int variant;
    const char* file;
    ModelFamily family;
    bool dead;
  };
  const Case cases[] = {
      {"stag", 0, "stag", ModelFamily::Quadruped, false},
      {"Crocodile", 0, "crocodile", ModelFamily::Quadruped, false},
      {"dead_bear", 0, "bear", ModelFamily::Quadruped, true},
      {"dead_duck", 0, "duck", ModelFamily::Bird, true},
      {"big_pine", 1, "pine_2", ModelFamily::Foliage, false},
      {"acacia", 2, "acacia_3", ModelFamily::Foliage, false},
      {"stone", 0, "rock_1", ModelFamily::Prop, false},
      {"grass", 0, "grass", ModelFamily::Foliage, false},
      {"rifle", 0, "rifle_1", ModelFamily::Prop, false},
      {"dead_rock", 0, "rock_1", ModelFamily::Prop, false},
      {"spaceship", 0, "crate", ModelFamily::Prop, false},
      {"", 0, "crate", ModelFamily::Prop, false},
  };
  for (const Case& c : cases) {
    auto info = ModelNames::resolve(c.name);
    // Variants count from 0 and files from 1, so big_pine with variant 1 gives pine_2. Rows whose
    // model doesn't vary keep what resolve gave them.
    if (ModelNames::varies(info)) info.variant = c.variant;
    EXPECT_EQ(ModelNames::file(info), c.file) << c.name;
    EXPECT_EQ(info.family, c.family) << c.name;
    EXPECT_EQ(info.dead, c.dead) << c.name;
    EXPECT_FALSE(ModelNames::madeHere(info)) << c.name;
  }
  // The ground, ponds and fireflies are made by the presentation, not packed.
  for (const char* made : {"terrain_snow", "Lake", "fireflies"})
    EXPECT_TRUE(ModelNames::madeHere(ModelNames::resolve(made))) << made;
}

}  // namespace
