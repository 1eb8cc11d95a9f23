/*
 * Drives engine sequences and repeating calls frame by frame and checks in which frame each action
 * runs. Most tests put a Host on an object, start a sequence whose lambdas write to a log or
 * counter, then step the engine by a fixed frame time and compare. The same clock is then slowed,
 * stopped or fed extreme values, and objects are deactivated or destroyed midway. Actions before
 * the first wait run inside startSequence itself, so several checks come before any step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace {

// Sixty steps make one second at time scale 1; the frame counts expected below all follow from
// this.
constexpr float kDt = 1.0f / 60.0f;

class Host : public engine::Component {
  WP_COMPONENT(Host)
 public:
  std::vector<std::string> log;
  void note(std::string s) { log.push_back(std::move(s)); }
};

class SequenceTest : public ::testing::Test {
 protected:
  Host* host(const char* name = "Host") { return engine.createObject(name)->addComponent<Host>(); }
  // Frames stepped until the host logs `entry` (or -1 within `limit` frames).
  int framesUntil(Host* h, const std::string& entry, int limit = 2000) {
    // Steps before it looks, so the count starts at 1, and an entry that was already logged also
    // gives 1. Callers check the log first where that matters.
    for (int i = 1; i <= limit; ++i) {
      engine.step(kDt);
      if (std::find(h->log.begin(), h->log.end(), entry) != h->log.end()) return i;
    }
    return -1;
  }
  engine::Engine engine;
};

TEST_F(SequenceTest, WaitsCountScaledTime) {
  struct Case {
    float scale;
    int frames;  // frames of 1/60 s until a 1 s wait ends; -1: never
  };
  // Frames are the wait divided by scale times 1/60: at scale 0.5 a frame adds 1/120 s, so 1 s
  // takes 120. At scale 0 nothing adds up and the 600 frame limit gives -1.
  for (Case c : {Case{1.0f, 60}, Case{0.5f, 120}, Case{2.0f, 30}, Case{0.0f, -1}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.scale));
    engine.setTimeScale(c.scale);
    Host* h = host();
    h->startSequence(engine::Sequence().then([h] { h->note("begin"); }).wait(1.0f).then([h] { h->note("end"); }));
    EXPECT_EQ(h->log, std::vector<std::string>{"begin"}) << "steps before the first wait run at once";
    EXPECT_EQ(framesUntil(h, "end", 600), c.frames);
    engine.destroy(&h->object());
    engine.step(kDt);
  }
}

TEST_F(SequenceTest, FrozenSequenceResumesWhereItStood) {
  Host* h = host();
  h->startSequence(engine::Sequence().wait(1.0f).then([h] { h->note("end"); }));
  for (int i = 0; i < 30; ++i) engine.step(kDt);  // half the wait
  engine.setTimeScale(0.0f);
  for (int i = 0; i < 300; ++i) engine.step(kDt);
  EXPECT_TRUE(h->log.empty());
  engine.setTimeScale(1.0f);
  // Half a second is left, 30 frames. A wait that started over would take 60.
  EXPECT_EQ(framesUntil(h, "end"), 30);
}

TEST_F(SequenceTest, WaitFrameAndLoopsRunOncePerStep) {
  Host* h = host();
  int rounds = 0;
  // The first step ends waitFrame and runs both "b" and the loop's first round. The loop goes on
  // while its body returns true, which it does for rounds 1 and 2; round 3 returns false, and
  // "done" follows in that same frame with no further delay.
  h->startSequence(engine::Sequence()
                       .then([h] { h->note("a"); })
                       .waitFrame()
                       .then([h] { h->note("b"); })
                       .loop([&] { return ++rounds < 3; }, 0.5f)
                       .then([h] { h->note("done"); }));
  EXPECT_EQ(h->log, std::vector<std::string>{"a"});
  engine.step(kDt);
  EXPECT_EQ(h->log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(rounds, 1);
  // Rounds 2 and 3 each follow half a second's delay; the third ends the loop.
  EXPECT_EQ(framesUntil(h, "done"), 60);
  EXPECT_EQ(rounds, 3);
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
  struct Case {
    std::string name;
    std::function<void(engine::Engine&, Host*)> act;
    bool runsOn;
  };
  std::vector<Case> cases = {
      {"deactivated", [](engine::Engine&, Host* h) { h->object().setActive(false); }, false},
      {"parent deactivated", [](engine::Engine&, Host* h) { h->object().parent()->setActive(false); }, false},
      {"destroyed", [](engine::Engine& e, Host* h) { e.destroy(&h->object()); }, false},
      {"component disabled", [](engine::Engine&, Host* h) { h->setEnabled(false); }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* parent = engine.createObject("Parent");
    Host* h = engine.createObject("Host", parent)->addComponent<Host>();
    std::vector<std::string> seen;  // outlives the host
    h->startSequence(engine::Sequence().wait(0.5f).then([&seen] { seen.push_back("late"); }));
    engine::WeakRef<engine::SceneObject> self(&h->object());
    // One frame into a wait of 30, so the sequence is under way when the case acts on it; the 60
    // steps afterwards would be enough to finish it.
    engine.step(kDt);
    c.act(engine, h);
    for (int i = 0; i < 60; ++i) engine.step(kDt);
    EXPECT_EQ(!seen.empty(), c.runsOn);
    // The weak reference is empty once the object has been destroyed, so that case skips the
    // revival. Otherwise either the host or its parent was switched off, so both are switched on.
    if (!c.runsOn && self) {
      // Coming back does not revive it.
      self->setActive(true);
      parent->setActive(true);
      for (int i = 0; i < 60; ++i) engine.step(kDt);
      EXPECT_TRUE(seen.empty());
    }
    engine.destroy(parent);
    engine.step(kDt);
  }
}

TEST_F(SequenceTest, AnActionThatDeactivatesItsObjectStopsTheRest) {
  Host* h = host();
  // The first action runs during startSequence, so the object goes inactive while its sequence is
  // still being started.
  h->startSequence(engine::Sequence()
                       .then([h] {
                         h->note("first");
                         h->object().setActive(false);
                       })
                       .then([h] { h->note("second"); }));
  engine.step(kDt);
  EXPECT_EQ(h->log, std::vector<std::string>{"first"});
  // An inactive object cannot start one at all.
  h->startSequence(engine::Sequence().then([h] { h->note("never"); }));
  EXPECT_EQ(h->log, std::vector<std::string>{"first"});
  // This is the engine's log, not the host's: the refused start must not pass silently.
  EXPECT_FALSE(engine.log().lines().empty());
}

TEST_F(SequenceTest, RepeatingCallsStartAtOnceAndStandStillAtTimeScaleZero) {
  Host* h = host();
  int calls = 0;
  h->invokeRepeating([&] { ++calls; }, 0.1f);
  EXPECT_EQ(calls, 1) << "first call at once";
  for (int i = 0; i < 60; ++i) engine.step(kDt);
  // One call at once, then one second at 0.1 s intervals: 1 + 10.
  EXPECT_EQ(calls, 11);

  engine.setTimeScale(0.0f);
  for (int i = 0; i < 120; ++i) engine.step(kDt);
  EXPECT_EQ(calls, 11);

  engine.setTimeScale(0.5f);
  for (int i = 0; i < 60; ++i) engine.step(kDt);
  // 60 frames at half speed are 0.5 s, so five more calls: 11 + 5.
  EXPECT_EQ(calls, 16) << "half a second of scaled time";

  engine.setTimeScale(1.0f);
  h->cancelRepeating();
  for (int i = 0; i < 60; ++i) engine.step(kDt);
  EXPECT_EQ(calls, 16);

  // A new one on an object that is then destroyed stops with it.
  h->invokeRepeating([&] { ++calls; }, 0.1f);
  engine.destroy(&h->object());
  for (int i = 0; i < 60; ++i) engine.step(kDt);
  // The new repeat made its first call at once, 16 + 1, and the destroy came before any step could
  // bring another.
  EXPECT_EQ(calls, 17);
}

// What enters the clock is held within its bounds, and a repeating call catches up a bounded
// number of calls in a frame: a time scale of 3e38 once made a frame that never ended.
TEST_F(SequenceTest, HugeTimeScalesAndFrameTimesEndTheirFrames) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float scale, dt;
    float heldScale, heldDt;
  } cases[] = {
      {3e38f, kDt, engine::Time::kMaxTimeScale, kDt},
      {1e30f, 3e38f, engine::Time::kMaxTimeScale, engine::Time::kMaxFrameSeconds},
      {-1.0f, nan, 0.0f, 0.0f},
      {nan, -kDt, 0.0f, 0.0f},
      {0.25f, 0.5f, 0.25f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " x " + std::to_string(c.dt));
    engine::Engine e;
    Host* h = e.createObject("Host")->addComponent<Host>();
    int calls = 0;
    h->invokeRepeating([&] { ++calls; }, 0.001f);
    e.setTimeScale(c.scale);
    // The scale is held as soon as it is set, the frame time only when a step takes it in. NaN
    // equals nothing, itself included, so one that slipped through would fail these comparisons.
    EXPECT_EQ(e.time().timeScale, c.heldScale);
    e.step(c.dt);
    e.step(c.dt);
    EXPECT_EQ(e.time().unscaledDeltaTime, c.heldDt);
    EXPECT_LE(calls, 1 + 2 * 1000) << "at most a thousand calls a frame";
    // The backlog is dropped: a plain frame after it makes its own few calls.
    const int before = calls;
    e.setTimeScale(1.0f);
    e.step(kDt);
    // A frame of 1/60 s holds 16.7 intervals of 0.001 s, hence 17 at most; leftover backlog would
    // push the count well past that.
    EXPECT_LE(calls - before, 17);
  }
}

}  // namespace
