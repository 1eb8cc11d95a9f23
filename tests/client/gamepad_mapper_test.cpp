// A gamepad reaches the game as the same fingers and keys as the mouse and keyboard; these tests
// feed its events with no device and read what the touch controls see.
#include "backends/window/gamepad_mapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mapper_fixture.h"
#include "platform/kit/fps_controller.h"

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
  Areas a = areasFor(int(W), int(H));
  GamepadMapper pads;
  pads.axis(kPad, PadAxis::RightX, 1.0f, m);
  a.aim.drag(next(m).input);
  // A full lean drags as a finger under way at the look speed, screen heights a second, does.
  const float full = 2.0f * GamepadMapper::kLookSpeed * H * kFrame;
  for (int frame = 0; frame < 3; ++frame) EXPECT_NEAR(a.aim.drag(next(m).input).x, full, 1e-3f) << frame;
  pads.axis(kPad, PadAxis::RightX, 0.6f, m);
  EXPECT_NEAR(a.aim.drag(next(m).input).x, 0.5f * full, 1e-3f);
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

// The right stick is a rate: leaning fully, the view turns the same degrees a second at any frame
// rate and on any screen, the aim finger's lifts at the area's edge included (measured over the
// second second, the first frame's start aside).
TEST(GamepadMapper, TheRightStickTurnsTheSameDegreesASecondAtAnyFrameRate) {
  struct Case {
    int fps, width, height;
  } cases[] = {{60, 1280, 720}, {30, 1280, 720}, {10, 1280, 720}, {60, 2532, 1170}, {20, 844, 390}};
  float reference = 0.0f;
  for (const Case& c : cases) {
    engine::Engine e;
    e.input().setScreenSize(c.width, c.height);
    auto* player = e.createObject("Player");
    auto* fps = player->addComponent<kit::FPSController>();
    auto* controls = player->addComponent<wildpath::FPSInputController>();
    e.runStarts();
    InputMapper m;
    m.setScreen(c.width, c.height);
    GamepadMapper pads;
    pads.axis(kPad, PadAxis::RightX, 1.0f, m);
    const float dt = 1.0f / static_cast<float>(c.fps);
    float turned = 0.0f;  // the yaw wraps at half a turn; the turn is summed frame by frame
    for (int i = 0; i < 2 * c.fps; ++i) {
      const float before = fps->yaw;
      m.setAreas(backends::TouchAreas{
          {controls->touchMove.x(), controls->touchMove.y(), controls->touchMove.width(), controls->touchMove.height()},
          {controls->touchAim.x(), controls->touchAim.y(), controls->touchAim.width(), controls->touchAim.height()},
          {0, 0, 0, 0},
          {0, 0, 0, 0}});
      e.input().setTouches(m.frameTouches(dt));
      e.step(dt);
      if (i >= c.fps) turned += std::remainder(fps->yaw - before, 360.0f);
    }
    if (reference == 0.0f) reference = turned;
    EXPECT_NEAR(turned, reference, 0.01f * reference) << c.fps << " fps, " << c.width << " x " << c.height;
  }
}
