// The mouse and keyboard reach the game as touches; these tests read them back through the
// touch controls' own areas, as the controls build them for the window's screen.
#include "backends/window/input_mapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "mapper_fixture.h"
#include "platform/engine/key_code.h"

namespace {

using namespace wptest;

// Direction is measured from where the finger went down, so the first frame can only give zero and
// the second gives the lean. One set of areas reads both frames in order, and each case starts
// with a fresh mapper so no key stays held from the one before.
TEST(InputMapper, MoveKeysSteerTheStickOfTheMoveAreaOnly) {
  struct Case {
    std::vector<ClientKey> keys;
    engine::Vec2 direction;
  };
  // One over the square root of two: W and D together must give a vector of length 1 (0.7071² +
  // 0.7071² = 1), not (1, 1), whose length of 1.41 would make diagonals faster.
  const float d = 0.70710678f;
  const Case cases[] = {{{ClientKey::W}, {0, 1}},
                        {{ClientKey::S}, {0, -1}},
                        {{ClientKey::D}, {1, 0}},
                        {{ClientKey::A}, {-1, 0}},
                        {{ClientKey::W, ClientKey::D}, {d, d}}};
  for (const Case& c : cases) {
    InputMapper m = mapper();
    Areas a = areasFor(int(W), int(H));
    for (ClientKey k : c.keys) m.key(k, true);
    Frame first = next(m);
    // ASSERT rather than EXPECT, because the next lines index touches[0], which is undefined on an
    // empty vector.
    ASSERT_EQ(first.touches.size(), 1u);
    EXPECT_EQ(first.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(a.move.direction(first.input), engine::Vec2(0.0f)) << "the finger only went down";
    EXPECT_FALSE(a.aim.contains(first.touches[0].position)) << "the stick must not turn the view";
    Frame second = next(m);
    engine::Vec2 dir = a.move.direction(second.input);
    EXPECT_NEAR(dir.x, c.direction.x, 1e-4f);
    EXPECT_NEAR(dir.y, c.direction.y, 1e-4f);
    EXPECT_EQ(a.aim.drag(second.input), engine::Vec2(0.0f));
  }
}

// The lift takes a frame of its own: Ended is reported once, and only the frame after it has no
// touches. Dropping the finger straight away would leave the game without an end to the touch.
TEST(InputMapper, ReleasingTheMoveKeysLiftsTheFingerOnce) {
  InputMapper m = mapper();
  m.key(ClientKey::W, true);
  next(m);
  next(m);
  m.key(ClientKey::W, false);
  Frame up = next(m);
  ASSERT_EQ(up.touches.size(), 1u);
  EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(next(m).touches.empty());
}

TEST(InputMapper, HeldFireRestsInTheFireAreaAndZoomTapsOnce) {
  InputMapper m = mapper();
  Areas a = areasFor(int(W), int(H));
  m.key(ClientKey::F, true);
  m.key(ClientKey::Z, true);
  // The declarators run left to right, so f1 is the frame the keys went down in. Each Frame keeps
  // its own input, so the areas can be asked about all three afterwards, as long as each area is
  // asked in frame order.
  Frame f1 = next(m), f2 = next(m), f3 = next(m);
  // A resting finger fires every frame the rifle allows; the zoom toggles once per key press.
  EXPECT_TRUE(a.fire.press(f1.input));
  EXPECT_TRUE(a.fire.press(f2.input));
  EXPECT_TRUE(a.fire.press(f3.input));
  EXPECT_TRUE(a.zoom.press(f1.input));
  // Z is still held here; only its first frame counts as a press, or the zoom would flip back and
  // forth while the key stayed down.
  EXPECT_FALSE(a.zoom.press(f2.input));
  EXPECT_FALSE(a.zoom.press(f3.input));
  EXPECT_FALSE(a.aim.press(f1.input));
  m.key(ClientKey::F, false);
  EXPECT_FALSE(a.fire.press(next(m).input));
}

TEST(InputMapper, FireAndZoomKeysLandInTheirOwnSquaresOnEveryScreen) {
  for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {1920, 1080}, {2400, 1080}, {1080, 2400}, {800, 480}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Areas a = areasFor(w, h);
    // Built by hand because mapper() is fixed at 1280x720. setAreas is not called either, so the
    // points come from the screen size alone and must still agree with the squares the controls
    // build, portrait 1080x2400 included.
    InputMapper m;
    m.setScreen(w, h);
    // Each tuple names a key's point, the area it must hit and the one it must miss, so the second
    // round swaps the roles of fire and zoom.
    for (auto [point, inside, outside] :
         {std::tuple{m.firePoint(), &a.fire, &a.zoom}, {m.zoomPoint(), &a.zoom, &a.fire}}) {
      EXPECT_TRUE(inside->contains(point));
      EXPECT_FALSE(outside->contains(point));
      EXPECT_FALSE(a.aim.contains(point)) << "a key press must not turn the view";
    }
  }
}

// The client hands the mapper the touch controls' areas each frame: the keys follow the squares
// and the stick wherever the player's settings put them.
TEST(InputMapper, TheKeysFollowTheTouchControlsOfAnyHandAndSize) {
  // Packs an area as x, y, width, height, the form in which TouchAreas receives it.
  auto rect = [](const kit::TouchArea& a) { return glm::vec4(a.x(), a.y(), a.width(), a.height()); };
  for (auto [left, size] : {std::pair{false, 100}, {true, 100}, {false, 150}, {true, 150}, {false, 50}, {true, 50}}) {
    SCOPED_TRACE(std::string(left ? "left" : "right") + " handed, size " + std::to_string(size));
    const Areas a = areasFor(int(W), int(H), left, size);
    InputMapper m = mapper();
    // From here the points must come from these rectangles: a left-handed layout or another size
    // moves the squares while the screen stays the same.
    m.setAreas(backends::TouchAreas{rect(a.move), rect(a.aim), rect(a.fire), rect(a.zoom)});
    for (auto [point, inside, outside] :
         {std::tuple{m.firePoint(), &a.fire, &a.zoom}, {m.zoomPoint(), &a.zoom, &a.fire}}) {
      EXPECT_TRUE(inside->contains(point));
      EXPECT_FALSE(outside->contains(point));
      EXPECT_FALSE(a.aim.contains(point)) << "a key press must not turn the view";
    }
    EXPECT_TRUE(a.move.contains(m.moveBase()));
    // The stick's base needs its own check against the aim area, since lying inside the move area
    // does not by itself rule out lying in the aim area too.
    EXPECT_FALSE(a.aim.contains(m.moveBase())) << "the keyboard's stick must not turn the view";
    m.key(ClientKey::F, true);
    EXPECT_TRUE(a.fire.press(next(m).input));
  }
}

// Notches add up with their sign until taken: 1 + 2 - 1 = 2. Taking them empties the count, so the
// second take gives 0 and no notch is used twice.
TEST(InputMapper, WheelNotchesWaitUntilTaken) {
  InputMapper m = mapper();
  m.wheel(1);
  m.wheel(2);
  m.wheel(-1);
  EXPECT_EQ(m.takeWheel(), 2);
  EXPECT_EQ(m.takeWheel(), 0);
  EXPECT_TRUE(next(m).touches.empty()) << "the wheel is no finger";
}

TEST(InputMapper, RightDragTurnsTheViewTheWayTheMouseGoes) {
  InputMapper m = mapper();
  Areas a = areasFor(int(W), int(H));
  m.mouseButton(3, true, {10, 10});
  Frame down = next(m);
  ASSERT_EQ(down.touches.size(), 1u);
  EXPECT_TRUE(a.aim.contains(down.touches[0].position));
  // The result is dropped on purpose: the area has to see the finger's first frame before it is
  // asked how far the finger went in the second.
  a.aim.drag(down.input);
  // Right and down on the screen: the drag's x grows and its y (downward) grows: turn right, pitch down.
  m.mouseMotion({0, 0}, {30, -20});
  // Motion counts y upward and the drag counts it downward, so -20 in the motion comes out as a
  // positive y here. Only the signs are checked, leaving the look speed free to change.
  engine::Vec2 drag = a.aim.drag(next(m).input);
  EXPECT_GT(drag.x, 0.0f);
  EXPECT_GT(drag.y, 0.0f);
  EXPECT_EQ(a.move.direction(down.input), engine::Vec2(0.0f));
}

// The mouse held still after a motion, the drag adds up to twice the motion (the anchor catches
// up): a motion far past the area's edge gives as much as one that stays inside, the aim finger
// lifting near the edge while another goes down at the centre in the same frame.
TEST(InputMapper, AMouseTurnLosesNothingAtTheAimAreasEdge) {
  for (float motion : {100.0f, 2000.0f, -3000.0f}) {
    InputMapper m = mapper();
    Areas a = areasFor(int(W), int(H));
    m.mouseButton(3, true, {0, 0});
    a.aim.drag(next(m).input);
    m.mouseMotion({0, 0}, {motion, 0});
    float sum = 0.0f;
    int handOvers = 0;
    for (int frame = 0; frame < 60; ++frame) {
      Frame f = next(m);
      sum += a.aim.drag(f.input).x;
      for (const auto& t : f.touches) {
        EXPECT_TRUE(a.aim.contains(t.position)) << motion << " frame " << frame;
        if (t.phase == TouchPhase::Began) {
          ++handOvers;
          EXPECT_EQ(t.position, m.aimCenter());
          EXPECT_EQ(f.touches.size(), 2u) << "the other finger lifts in the same frame";
        }
      }
    }
    EXPECT_NEAR(sum, 2.0f * motion, 0.01f) << motion;
    EXPECT_EQ(handOvers > 0, std::abs(motion) > 400.0f) << motion;
    m.mouseButton(3, false, {0, 0});
    Frame up = next(m);
    ASSERT_EQ(up.touches.size(), 1u);
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(next(m).touches.empty());
  }
}

// Both events arrive before the first frame is asked for. A mapper that looked only at the
// button's state once a frame would lose the click, so down and up must be spread over two frames.
TEST(InputMapper, AClickWithinOneFrameIsReportedDownThenUp) {
  InputMapper m = mapper();
  m.mouseButton(1, true, {100, 200});
  m.mouseButton(1, false, {100, 200});
  Frame f1 = next(m), f2 = next(m);
  ASSERT_EQ(f1.touches.size(), 1u);
  EXPECT_EQ(f1.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(f1.touches[0].position, engine::Vec2(100, 200));
  ASSERT_EQ(f2.touches.size(), 1u);
  EXPECT_EQ(f2.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(next(m).touches.empty());
}

namespace kc = engine::keycode;

// A key pressed and let go between two frames (a quick tap, or xdotool's) is down for the frame
// after it and for that frame only; a key held stays down; a focus lost takes the tap back.
TEST(InputMapper, AKeyTappedBetweenTwoFramesIsDownForOneFrame) {
  InputMapper m = mapper();
  m.setBindings({{"Back", kc::Escape}, {"Jump", ' '}, {"Hold Breath", 'B'}});
  for (auto [code, key] :
       {std::pair{kc::Escape, ClientKey::Escape}, {int(' '), ClientKey::Space}, {int('B'), ClientKey::B}}) {
    m.keyCode(code, true);
    m.keyCode(code, false);
    EXPECT_FALSE(m.held(key));
    next(m);
    EXPECT_TRUE(m.down(key)) << code;
    next(m);
    EXPECT_FALSE(m.down(key)) << code;
  }
  m.keyCode(kc::Escape, true);
  for (int frame = 0; frame < 3; ++frame) {
    next(m);
    EXPECT_TRUE(m.down(ClientKey::Escape)) << frame;
  }
  m.keyCode(kc::Escape, false);
  next(m);
  EXPECT_FALSE(m.down(ClientKey::Escape));
  // Tapped twice in one frame is one press.
  for (int i = 0; i < 2; ++i) m.keyCode(' ', true), m.keyCode(' ', false);
  next(m);
  EXPECT_TRUE(m.down(ClientKey::Space));
  next(m);
  EXPECT_FALSE(m.down(ClientKey::Space));
  m.keyCode('B', true);
  m.keyCode('B', false);
  m.cancelAll();
  next(m);
  EXPECT_FALSE(m.down(ClientKey::B));
}

// The system's finger ids can be any large number; the game gets the lowest free small one
// instead, so 987654321 becomes 0 and 42 becomes 1.
TEST(InputMapper, RealFingersKeepSmallIdsAndPhasesAndAreCancelledOnFocusLoss) {
  InputMapper m = mapper();
  m.fingerDown(987654321, {50, 60});
  m.fingerDown(42, {500, 600});
  Frame f1 = next(m);
  ASSERT_EQ(f1.touches.size(), 2u);
  EXPECT_EQ(f1.touches[0].fingerId, 0);
  EXPECT_EQ(f1.touches[1].fingerId, 1);
  m.fingerMove(42, {510, 600});
  // Finger 42 alone moved; the other is still listed, as Stationary, because a finger missing from
  // a frame would look lifted.
  Frame f2 = next(m);
  EXPECT_EQ(f2.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(f2.touches[1].phase, TouchPhase::Moved);
  m.fingerUp(987654321, {50, 60});
  EXPECT_EQ(next(m).touches[0].phase, TouchPhase::Ended);
  m.fingerDown(7, {1, 1});  // takes the freed id
  Frame f4 = next(m);
  ASSERT_EQ(f4.touches.size(), 2u);
  // The new finger has id 0 but stands second in the list, after the older finger with id 1:
  // position in the list does not follow the id.
  EXPECT_EQ(f4.touches[1].fingerId, 0);
  m.key(ClientKey::F, true);
  // Clears keys as well as fingers, since a release that happens while the window has no focus may
  // never arrive and the key would stay held.
  m.cancelAll();
  Frame f5 = next(m);
  for (const auto& t : f5.touches) EXPECT_EQ(t.phase, TouchPhase::Canceled) << t.fingerId;
  EXPECT_FALSE(m.held(ClientKey::F));
  EXPECT_TRUE(next(m).touches.empty());
}

// keyCode takes the code of the key pressed and returns the game key it stands for, or nullopt
// when it is bound to nothing. An action name the mapper does not know is passed over, so 'F'
// stays unbound.
TEST(InputMapper, KeysActAsThePlayersBindingsSay) {
  InputMapper m = mapper();
  Areas a = areasFor(int(W), int(H));
  m.setBindings({{"Fire", 'G'}, {"Move Forward", 'W'}, {"No Such Action", 'F'}});
  EXPECT_EQ(m.keyCode('F', true), std::nullopt) << "F is bound to nothing now";
  EXPECT_FALSE(a.fire.press(next(m).input));
  EXPECT_EQ(m.keyCode('G', true), ClientKey::F);
  EXPECT_TRUE(a.fire.press(next(m).input));
  m.keyCode('G', false);
  EXPECT_FALSE(a.fire.press(next(m).input));
  // Bindings change at once, even with a key held: its release still lets go.
  m.keyCode('W', true);
  // This list replaces the old one whole, so 'W' can no longer be looked up when it is released.
  // The mapper has to remember what the press stood for, or the player would walk on for ever.
  m.setBindings({{"Move Forward", 'I'}});
  m.keyCode('W', false);
  EXPECT_FALSE(m.held(ClientKey::W));
}

TEST(InputMapper, ArrowsMoveAndWalkTheFocusAndEnterPressesWhateverTheBindings) {
  InputMapper m = mapper();
  // With no bindings at all, whatever the arrows and Enter still do cannot have come from the
  // player's settings.
  m.setBindings({});
  for (auto [arrow, key] : {std::pair{kc::Up, ClientKey::W},
                            {kc::Left, ClientKey::A},
                            {kc::Down, ClientKey::S},
                            {kc::Right, ClientKey::D}}) {
    m.keyCode(arrow, true);
    EXPECT_TRUE(m.held(key));
    m.keyCode(arrow, false);
    EXPECT_FALSE(m.held(key));
  }
  m.keyCode(kc::Enter, true);
  m.keyCode(kc::Enter, false);
  using backends::FocusStep;
  // Steps queue in the order of the presses, and taking them empties the queue.
  EXPECT_EQ(m.takeFocusSteps(),
            (std::vector{FocusStep::Up, FocusStep::Left, FocusStep::Down, FocusStep::Right, FocusStep::Press}))
      << "one step a press, none a release";
  EXPECT_TRUE(m.takeFocusSteps().empty());
}

TEST(InputMapper, WhileCapturingAPressOnlyWaitsToBeTakenAndAReleaseStillLetsGo) {
  InputMapper m = mapper();
  m.setBindings({{"Fire", 'F'}, {"Back", kc::Escape}});
  // Pressed before the capture starts, so it acts as Fire and must not turn up among the captured
  // presses below.
  m.keyCode('F', true);
  m.setCapturing(true);
  EXPECT_EQ(m.keyCode(kc::Escape, true), std::nullopt);
  // Outside a capture this would both hold W and queue a focus step; here it may do neither.
  m.keyCode(kc::Up, true);
  EXPECT_FALSE(m.held(ClientKey::Escape));
  EXPECT_FALSE(m.held(ClientKey::W));
  EXPECT_TRUE(m.takeFocusSteps().empty());
  m.keyCode('F', false);
  EXPECT_FALSE(m.held(ClientKey::F)) << "a key held before the capture must not stick";
  // Captured presses come out in order as raw codes, bound or not, and are handed over once.
  EXPECT_EQ(m.takeKeyPresses(), (std::vector<int>{kc::Escape, kc::Up}));
  EXPECT_TRUE(m.takeKeyPresses().empty());
}

}  // namespace
