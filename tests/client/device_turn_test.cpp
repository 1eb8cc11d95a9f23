// The phone's own turn from its orientation readings, as the view turns for it: about the
// screen's up and right, in portrait and in either landscape, the short way across alpha's wrap.
#include "backends/window/device_turn.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DeviceTurn, TheTurnBetweenReadingsIsAboutTheScreensOwnAxes) {
  struct Case {
    std::string name;
    double from[3], to[3];
    double screenAngle;
    float right, down;
  } cases[] = {
      // Upright in portrait (beta 90): alpha falls as the phone turns right (clockwise from above).
      {"portrait, turned right", {0, 90, 0}, {-10, 90, 0}, 0, 10, 0},
      {"portrait, across alpha's wrap", {355, 90, 0}, {5, 90, 0}, 0, -10, 0},
      {"portrait, top tilted away", {0, 90, 0}, {0, 80, 0}, 0, 0, 10},
      // Upright in landscape: the device's x points up (top to the left, angle 90) or down (270).
      {"landscape, turned right", {30, 0, -90}, {20, 0, -90}, 90, 10, 0},
      {"landscape, top tilted away", {30, 0, -90}, {30, 0, -80}, 90, 0, 10},
      {"other landscape, turned right", {30, 0, 90}, {20, 0, 90}, 270, 10, 0},
      {"still", {12, 34, 56}, {12, 34, 56}, 90, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backends::DeviceTurn turn;
    turn.reading(c.from[0], c.from[1], c.from[2], c.screenAngle);
    EXPECT_EQ(turn.take(), glm::vec2(0.0f)) << "the first reading turns nothing";
    turn.reading(c.to[0], c.to[1], c.to[2], c.screenAngle);
    const glm::vec2 t = turn.take();
    EXPECT_NEAR(t.x, c.right, 1e-3f);
    EXPECT_NEAR(t.y, c.down, 1e-3f);
    EXPECT_EQ(turn.take(), glm::vec2(0.0f));
  }
}

TEST(DeviceTurn, TurnsAddUpUntilTakenAndAResetStartsAfresh) {
  backends::DeviceTurn turn;
  for (double alpha : {0.0, -2.0, -5.0, -9.0}) turn.reading(alpha, 90, 0, 0);
  EXPECT_NEAR(turn.take().x, 9.0f, 1e-3f);
  turn.reading(std::nan(""), 90, 0, 0);  // a reading without values is no reading
  turn.reset();
  turn.reading(-40, 90, 0, 0);
  EXPECT_EQ(turn.take(), glm::vec2(0.0f));
  turn.reading(-41, 90, 0, 0);
  EXPECT_NEAR(turn.take().x, 1.0f, 1e-3f);
}

}  // namespace
