// The picture's quality levels and the key that keeps the player's choice.
#include "presentation/render_quality.h"

#include <gtest/gtest.h>

#include "platform/engine/preferences.h"

namespace presentation {
namespace {

TEST(RenderQuality, AFreshStoreIsHighAndAChoiceIsKeptUnderItsOwnKey) {
  engine::MemoryPreferences prefs;
  EXPECT_EQ(storedQuality(prefs), Quality::High);
  for (Quality q : {Quality::Low, Quality::Medium, Quality::High}) {
    storeQuality(prefs, q);
    EXPECT_EQ(storedQuality(prefs), q);
  }
  // A value no level has (a store written by hand) reads as high.
  prefs.setInt(kQualityKey, 9);
  EXPECT_EQ(storedQuality(prefs), Quality::High);
  Quality named;
  EXPECT_FALSE(qualityNamed("ultra", named));
  ASSERT_TRUE(qualityNamed("low", named));
  EXPECT_EQ(named, Quality::Low);
}

TEST(RenderQuality, EachLowerLevelAsksLessOfTheDevice) {
  QualitySettings low = settingsFor(Quality::Low), medium = settingsFor(Quality::Medium),
                  high = settingsFor(Quality::High);
  EXPECT_LT(low.shadowSize, medium.shadowSize);
  EXPECT_LT(medium.shadowSize, high.shadowSize);
  EXPECT_LT(low.grassDensity, medium.grassDensity);
  EXPECT_LT(medium.resolutionScale, high.resolutionScale);
  EXPECT_LT(low.resolutionScale, medium.resolutionScale);
  EXPECT_FLOAT_EQ(high.resolutionScale, 1.0f);
}

}  // namespace
}  // namespace presentation
