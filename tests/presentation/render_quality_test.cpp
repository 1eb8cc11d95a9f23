// What each graphics quality level asks of the device, as the player's settings choose it.
#include "presentation/render_quality.h"

#include <gtest/gtest.h>

#include "platform/engine/render_settings.h"

namespace presentation {
namespace {

// Shadows and resolution must rise at both steps, grass only from low to medium.
TEST(RenderQuality, EachLowerLevelAsksLessOfTheDevice) {
  QualitySettings low = settingsFor(Quality::Low), medium = settingsFor(Quality::Medium),
                  high = settingsFor(Quality::High);
  EXPECT_LT(low.shadowSize, medium.shadowSize);
  EXPECT_LT(medium.shadowSize, high.shadowSize);
  EXPECT_LT(low.grassDensity, medium.grassDensity);
  EXPECT_LT(low.resolutionScale, medium.resolutionScale);
  EXPECT_LT(medium.resolutionScale, high.resolutionScale);
  EXPECT_FLOAT_EQ(high.resolutionScale, 1.0f);
}

TEST(RenderQuality, TheSettingsChooseTheLevelAndCapItsResolution) {
  engine::RenderSettings rs;
  EXPECT_EQ(settingsFor(rs).shadowSize, settingsFor(Quality::High).shadowSize);
  rs.quality = 0;
  EXPECT_EQ(settingsFor(rs).shadowSize, 0);
  rs.quality = 7;  // out of range reads as the nearest level
  EXPECT_EQ(settingsFor(rs).shadowSize, settingsFor(Quality::High).shadowSize);
  // The smaller of the two scales wins: 0.6 cuts the high level's 1.0, while 0.9 below leaves the
  // low level at its own scale, since a setting can lower a level's resolution but not raise it.
  rs.resolutionScale = 0.6f;
  EXPECT_FLOAT_EQ(settingsFor(rs).resolutionScale, 0.6f);
  rs.quality = 0;
  rs.resolutionScale = 0.9f;
  EXPECT_FLOAT_EQ(settingsFor(rs).resolutionScale, settingsFor(Quality::Low).resolutionScale);
  // Left unset on purpose of the call order: it is read only after the ASSERT has shown that a
  // name was recognised.
  Quality named;
  EXPECT_FALSE(qualityNamed("ultra", named));
  ASSERT_TRUE(qualityNamed("medium", named));
  EXPECT_EQ(named, Quality::Medium);
}

}  // namespace
}  // namespace presentation
