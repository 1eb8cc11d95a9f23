// A gamepad reaches the game as the same fingers and keys as the mouse and keyboard; these tests
// feed its events with no device and read what the touch controls see.
#include "backends/window/gamepad_mapper.h"

#include <gtest/gtest.h>

#include <string>

#include "mapper_fixture.h"

namespace {

using namespace wptest;
using backends::FocusStep;
using backends::GamepadMapper;
using backends::PadAxis;
using backends::PadButton;

constexpr int kPad = 3;

TEST(GamepadMapper, TheLeftStickMovesAndTheRightStickLooksPastTheDeadZone) {
  struct Case {
    std::string name;
    PadAxis x, y;
    engine::Vec2 lean;
    engine::Vec2 move, look;  // the move area's direction and the sign of the aim area's drag
  };
  const Case cases[] = {
      {"left at rest", PadAxis::LeftX, PadAxis::LeftY, {0.1f, 0.12f}, {0, 0}, {0, 0}},
      {"left forward", PadAxis::LeftX, PadAxis::LeftY, {0.0f, 1.0f}, {0, 1}, {0, 0}},
      {"left half right", PadAxis::LeftX, PadAxis::LeftY, {0.5f, 0.0f}, {1, 0}, {0, 0}},
      {"right at rest", PadAxis::RightX, PadAxis::RightY, {-0.15f, 0.1f}, {0, 0}, {0, 0}},
      // The drag reads y downward: a stick pushed up pitches up, as the mouse moved up does.
      {"right up and left", PadAxis::RightX, PadAxis::RightY, {-0.7f, 0.7f}, {0, 0}, {-1, -1}},
      {"right down", PadAxis::RightX, PadAxis::RightY, {0.0f, -0.9f}, {0, 0}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputMapper m = mapper();
    Areas a = areasFor(int(W), int(H));
    GamepadMapper pads;
    pads.added(kPad);
    pads.axis(kPad, c.x, c.lean.x, m);
    pads.axis(kPad, c.y, c.lean.y, m);
    Frame first = next(m);
    if (c.move == engine::Vec2(0) && c.look == engine::Vec2(0)) {
      EXPECT_TRUE(first.touches.empty()) << "a stick in its dead zone is at rest";
      continue;
    }
    a.aim.drag(first.input);
    a.move.direction(first.input);
    Frame second = next(m);
    engine::Vec2 dir = a.move.direction(second.input), drag = a.aim.drag(second.input);
    // The aim finger lies in the move area too, as the mouse's does: the game tells them apart.
    if (c.move != engine::Vec2(0)) {
      EXPECT_NEAR(dir.x, c.move.x, 1e-4f);
      EXPECT_NEAR(dir.y, c.move.y, 1e-4f);
    }
    for (int k = 0; k < 2; ++k) {
      if (c.look[k] == 0)
        EXPECT_EQ(drag[k], 0.0f) << k;
      else
        EXPECT_GT(drag[k] * c.look[k], 0.0f) << k;
    }
  }
}

TEST(GamepadMapper, TheRightStickDragsAsFarAsItLeansAndLiftsTheFingerAtRest) {
  InputMapper m = mapper();
  GamepadMapper pads;
  pads.axis(kPad, PadAxis::RightX, 1.0f, m);
  next(m);
  // A full lean travels the look speed in screen heights a second.
  float x0 = next(m).touches.at(0).position.x, x1 = next(m).touches.at(0).position.x;
  EXPECT_NEAR(x1 - x0, GamepadMapper::kLookSpeed * H * kFrame, 1e-3f);
  pads.axis(kPad, PadAxis::RightX, 0.6f, m);
  float x2 = next(m).touches.at(0).position.x;
  EXPECT_NEAR(x2 - x1, GamepadMapper::kLookSpeed * H * kFrame * 0.5f, 1e-3f);
  pads.axis(kPad, PadAxis::RightX, 0.0f, m);
  EXPECT_EQ(next(m).touches.at(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(next(m).touches.empty());
}

TEST(GamepadMapper, TriggersAndButtonsHoldTheGamesKeysAndStepTheFocus) {
  InputMapper m = mapper();
  Areas a = areasFor(int(W), int(H));
  GamepadMapper pads;
  // The right trigger fires past half way and lets go only below the lower mark.
  for (auto [pull, firing] : {std::pair{0.4f, false}, {0.6f, true}, {0.4f, true}, {0.2f, false}}) {
    pads.axis(kPad, PadAxis::RightTrigger, pull, m);
    EXPECT_EQ(m.held(ClientKey::F), firing) << pull;
    EXPECT_EQ(a.fire.press(next(m).input), firing) << pull;
  }
  // The left trigger taps zoom once a pull.
  pads.axis(kPad, PadAxis::LeftTrigger, 0.9f, m);
  pads.axis(kPad, PadAxis::LeftTrigger, 1.0f, m);
  EXPECT_TRUE(a.zoom.press(next(m).input));
  EXPECT_FALSE(a.zoom.press(next(m).input));
  struct Held {
    PadButton button;
    ClientKey key;
  };
  for (Held h : {Held{PadButton::B, ClientKey::Escape}, Held{PadButton::Start, ClientKey::Pause},
                 Held{PadButton::X, ClientKey::B}, Held{PadButton::Y, ClientKey::Space}}) {
    pads.button(kPad, h.button, true, m);
    EXPECT_TRUE(m.held(h.key));
    pads.button(kPad, h.button, false, m);
    EXPECT_FALSE(m.held(h.key));
  }
  for (PadButton b : {PadButton::DpadDown, PadButton::DpadRight, PadButton::A, PadButton::DpadUp, PadButton::DpadLeft})
    pads.button(kPad, b, true, m), pads.button(kPad, b, false, m);
  EXPECT_EQ(m.takeFocusSteps(),
            (std::vector{FocusStep::Down, FocusStep::Right, FocusStep::Press, FocusStep::Up, FocusStep::Left}));
}

TEST(GamepadMapper, APadUnpluggedLetsGoOfWhatItHeldAndLeavesTheOtherPadAndTheKeyboard) {
  InputMapper m = mapper();
  GamepadMapper pads;
  pads.added(1);
  pads.added(2);
  pads.axis(1, PadAxis::RightTrigger, 1.0f, m);
  pads.axis(1, PadAxis::LeftY, 1.0f, m);
  pads.axis(2, PadAxis::RightX, 1.0f, m);
  m.key(ClientKey::Space, true);  // the keyboard's jump
  next(m);
  next(m);
  pads.removed(1, m);
  EXPECT_EQ(pads.connected(), 1);
  EXPECT_FALSE(m.held(ClientKey::F));
  EXPECT_TRUE(m.held(ClientKey::Space)) << "a pad lets go only of what it held";
  Frame f = next(m);
  int ended = 0, moved = 0;
  for (const engine::Touch& t : f.touches) {
    if (t.phase == TouchPhase::Ended) ++ended;
    if (t.fingerId == InputMapper::kAimFinger) {
      EXPECT_EQ(t.phase, TouchPhase::Moved) << "pad 2 still looks";
    }
    if (t.phase == TouchPhase::Moved) ++moved;
  }
  EXPECT_EQ(ended, 2) << "the fire and move fingers lift";
  EXPECT_EQ(moved, 1);
  pads.removed(2, m);
  next(m);
  EXPECT_TRUE(next(m).touches.empty());
}

}  // namespace
