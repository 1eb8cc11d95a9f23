#include "platform/kit/touch_area.h"

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;
using engine::Vec2;

// A 1920 x 1080 screen; touches in engine coordinates (y up).
class TouchAreaTest : public ::testing::Test {
 protected:
  engine::Input input;
  void touches(std::vector<engine::Touch> t) { input.setTouches(std::move(t)); }
  static engine::Touch at(float x, float y, TouchPhase phase, int finger = 0) { return {finger, {x, y}, phase}; }
};

TEST_F(TouchAreaTest, PressCountsOnlyBeganAndStationaryTouchesInside) {
  const kit::TouchArea area(1720, 880, 200, 200);
  struct Case {
    TouchPhase phase;
    bool pressed;
  } cases[] = {{TouchPhase::Began, true},
               {TouchPhase::Stationary, true},
               {TouchPhase::Moved, false},
               {TouchPhase::Ended, false},
               {TouchPhase::Canceled, false}};
  for (const Case& c : cases) {
    touches({at(1800, 1000, c.phase)});
    EXPECT_EQ(area.press(input), c.pressed) << engine::touchPhaseName(c.phase);
  }
  // Any touch that counts is enough, whatever else is listed.
  touches({at(1800, 1000, TouchPhase::Moved), at(1800, 950, TouchPhase::Stationary, 1)});
  EXPECT_TRUE(area.press(input));
  touches({at(1000, 500, TouchPhase::Stationary)});
  EXPECT_FALSE(area.press(input));
}

TEST_F(TouchAreaTest, AllFourEdgesAreInside) {
  const kit::TouchArea area(1720, 880, 200, 200);
  for (Vec2 p : {Vec2(1720, 880), Vec2(1920, 1080), Vec2(1720, 1080), Vec2(1920, 880)}) EXPECT_TRUE(area.contains(p));
  for (Vec2 p : {Vec2(1719.9f, 900), Vec2(1800, 879.9f), Vec2(1920.1f, 900), Vec2(1800, 1080.1f)})
    EXPECT_FALSE(area.contains(p));
}

TEST_F(TouchAreaTest, DirectionIsZeroOnTheFirstFrameThenUnitLengthWithYUp) {
  kit::TouchArea area(0, 0, 1600, 1080);
  touches({at(400, 500, TouchPhase::Began)});
  EXPECT_EQ(area.direction(input), Vec2(0.0f));
  EXPECT_EQ(area.anchor(), Vec2(400, 1080 - 500));

  // A small slide up and to the right: length 1, pointing the way the finger went (y up).
  touches({at(403, 504, TouchPhase::Moved)});
  Vec2 d = area.direction(input);
  EXPECT_NEAR(glm::length(d), 1.0f, 1e-6f);
  EXPECT_NEAR(d.x, 0.6f, 1e-6f);
  EXPECT_NEAR(d.y, 0.8f, 1e-6f);
  EXPECT_EQ(area.lastPoint(), Vec2(403, 1080 - 504));

  // A stick has no smoothing: the anchor stays where the finger went down.
  touches({at(400, 500, TouchPhase::Stationary)});
  EXPECT_EQ(area.direction(input), Vec2(0.0f));
  EXPECT_EQ(area.anchor(), Vec2(400, 580));
}

TEST_F(TouchAreaTest, TouchSlidingInFromOutsideIsMeasuredFromTheOldAnchor) {
  kit::TouchArea area(0, 0, 1600, 1080);
  touches({at(100, 100, TouchPhase::Began)});
  area.direction(input);
  touches({at(1700, 100, TouchPhase::Began)});  // outside: ignored
  area.direction(input);
  touches({at(1500, 100, TouchPhase::Moved)});  // slides in
  EXPECT_EQ(area.direction(input), Vec2(1.0f, 0.0f));
}

TEST_F(TouchAreaTest, DragTrailsTheFingerAndHalvesOnceItStops) {
  kit::TouchArea area(422.4f, 216, 1152, 810);
  touches({at(800, 600, TouchPhase::Began)});
  EXPECT_EQ(area.drag(input), Vec2(0.0f));
  // The finger moves 64 px right and 32 px up: y reads downward.
  touches({at(864, 632, TouchPhase::Moved)});
  EXPECT_EQ(area.drag(input), Vec2(64, -32));
  // Resting, the gap to the trailing anchor halves every frame.
  for (Vec2 expected : {Vec2(32, -16), Vec2(16, -8), Vec2(8, -4)}) {
    touches({at(864, 632, TouchPhase::Stationary)});
    EXPECT_EQ(area.drag(input), expected);
  }
  touches({});
  EXPECT_EQ(area.drag(input), Vec2(0.0f));
}

TEST_F(TouchAreaTest, DragTakesTheLastTouchInsideAndDirectionSumsThemAll) {
  kit::TouchArea aim(0, 0, 1000, 1000);
  touches({at(100, 100, TouchPhase::Began)});
  aim.drag(input);
  touches({at(110, 100, TouchPhase::Moved, 0), at(100, 120, TouchPhase::Moved, 1)});
  // Finger 0 moves the shared anchor to (105, 980); finger 1 is then 5 left and 20 up of it.
  EXPECT_EQ(aim.drag(input), Vec2(-5, -20));

  kit::TouchArea stick(0, 0, 1000, 1000);
  touches({at(100, 100, TouchPhase::Began)});
  stick.direction(input);
  touches({at(110, 100, TouchPhase::Moved, 0), at(100, 110, TouchPhase::Moved, 1)});
  const Vec2 d = stick.direction(input);
  EXPECT_NEAR(d.x, d.y, 1e-6f);
  EXPECT_NEAR(glm::length(d), 1.0f, 1e-6f);
}

}  // namespace
