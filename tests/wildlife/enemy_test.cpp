/*
 * Ticks a walker and checks when it decides, how it steers and turns, how it falls and when it
 * counts as grounded. The timer timethink drives the decisions: a tick that finds it above zero
 * takes one off, and a tick that finds it at zero draws a new count, a new target and a state, 0
 * for running or 1 for standing. A test that needs an undisturbed run therefore starts the timer
 * no lower than the number of ticks it watches.
 */
#include "wildlife/enemy.h"

#include <cmath>

#include "wildlife_fixture.h"

namespace {

using engine::Vec3;
using wildpath::Enemy;

class Walker : public wildlife_test::World {
 protected:
  // A timethink of 0 makes the walker decide on its very first tick; a higher value keeps its
  // initial state and target for that many ticks.
  Enemy* walker(Vec3 at, int timethink = 0) {
    auto* o = engine.createObject("Walker");
    o->transform().setPosition(at);
    auto* anim = o->addComponent<engine::Animation>();
    anim->addClip("Run");
    anim->addClip("Idle");
    auto* cc = o->addComponent<engine::CharacterController>();
    cc->center = Vec3(0, 1, 0);  // the object's position is the feet
    auto* e = o->addComponent<Enemy>();
    e->timethink = timethink;
    return e;
  }
  static Vec3 pos(const Enemy* e) { return e->object().transform().position(); }
  static engine::Animation* anim(const Enemy* e) { return e->object().getComponent<engine::Animation>(); }
};

TEST_F(Walker, DecidesOnTheFirstTickThenEveryDrawnCountPlusOneTicks) {
  Enemy* e = walker(Vec3(0));
  std::vector<int> decisions, drawn;
  bool sawRun = false, sawIdle = false;
  for (int tick = 1; tick <= 6000; ++tick) {
    const int before = e->timethink;
    frame();
    // The value before the frame tells the two kinds of tick apart, since a tick that decides
    // leaves a fresh count behind.
    if (before > 0) {
      EXPECT_EQ(e->timethink, before - 1);
      continue;
    }
    decisions.push_back(tick);
    drawn.push_back(e->timethink);
    EXPECT_GE(e->timethink, 100);
    EXPECT_LE(e->timethink, 499);
    const Vec3 t = e->targetPosition;
    // Targets are whole numbers from -200 to 199 on both axes, so the upper end is one short of
    // 200.
    EXPECT_EQ(t.x, std::floor(t.x));
    EXPECT_EQ(t.z, std::floor(t.z));
    EXPECT_TRUE(t.x >= -200 && t.x <= 199 && t.z >= -200 && t.z <= 199) << t.x << ", " << t.z;
    (e->currentState() == 0 ? sawRun : sawIdle) = true;
  }
  // The longest gap is 499 + 1 = 500 ticks, so even the slowest sequence decides on ticks 1, 501
  // and so on up to 5501, which makes 12.
  ASSERT_GE(decisions.size(), 12u);
  EXPECT_EQ(decisions.front(), 1);
  // If tick 1 draws 100, ticks 2 to 101 count it down to 0 and tick 102 decides again, a gap of
  // 101.
  for (size_t i = 1; i < decisions.size(); ++i) EXPECT_EQ(decisions[i] - decisions[i - 1], drawn[i - 1] + 1);
  EXPECT_TRUE(sawRun && sawIdle);
}

TEST_F(Walker, AScenesTimerKeepsTheFirstRunTowardTheOriginFromFarOutside) {
  Enemy* e = walker(Vec3(5000, 0, 5000), 300);
  for (int i = 0; i < 299; ++i) frame();
  const float height = pos(e).y;
  // This is the 300th tick. It brings the timer to 0 without deciding, so the first run still
  // holds in the checks below.
  frame();
  EXPECT_EQ(e->timethink, 0);
  EXPECT_EQ(e->currentState(), 0);
  EXPECT_EQ(e->targetPosition.x, 0.0f);
  EXPECT_EQ(e->targetPosition.z, 0.0f);
  // The target is held level with the walker (as it stood before this tick's move).
  EXPECT_EQ(e->targetPosition.y, height);
  EXPECT_EQ(anim(e)->current(), "Run");
  // Steered in at up to Speed per second: 30 s at 3 units less a little for the turn.
  const float travelled = 5000.0f * std::sqrt(2.0f) - glm::length(Vec3(pos(e).x, 0, pos(e).z));
  EXPECT_GT(travelled, 85.0f);
  EXPECT_LE(travelled, 90.0f + 1e-2f);
  const Vec3 f = e->object().transform().forward();
  EXPECT_NEAR(f.x, -std::sqrt(0.5f), 1e-2f);
  EXPECT_NEAR(f.z, -std::sqrt(0.5f), 1e-2f);
  // The timer was at 0 before this tick, so now a count is drawn.
  frame();
  EXPECT_GE(e->timethink, 100);
}

TEST_F(Walker, AirborneItFallsFasterEachTickScaledBySpeed) {
  Enemy* e = walker(Vec3(0, 1000, 0), 1000);
  e->GravityMult = 2.0f;
  e->Speed = 4.0f;
  e->targetPosition = Vec3(0);  // right below: nothing to steer toward
  float expected = 0.0f;
  for (int i = 0; i < 10; ++i) {
    const float y = pos(e).y;
    frame();
    EXPECT_FALSE(e->grounded());
    // A tick moves with the velocity left by the one before and adds gravity afterwards. The first
    // tick therefore doesn't move the walker, and the second moves it by 2 * kGravity * kDt * 4 *
    // kDt.
    EXPECT_NEAR(pos(e).y - y, expected * 4.0f * kDt, 1e-2f);
    expected += 2.0f * Enemy::kGravity * kDt;
    EXPECT_NEAR(e->fallVelocity(), expected, 1e-3f);
  }
}

TEST_F(Walker, AnIdleWalkerStandsButTurnsAndFalls) {
  Enemy* e = walker(Vec3(0, 1000, 0));
  // Find a decision that chose to stand, with a target off to one side.
  int guard = 0;
  while (!(e->currentState() == 1 && e->timethink > 20) && guard++ < 20000) frame();
  ASSERT_EQ(e->currentState(), 1);
  const Vec3 start = pos(e);
  const engine::Quat turnedFrom = e->object().transform().rotation();
  const float fall = e->fallVelocity();
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(pos(e).x, start.x);
  EXPECT_EQ(pos(e).z, start.z);
  EXPECT_LT(pos(e).y, start.y);
  EXPECT_LT(e->fallVelocity(), fall);
  EXPECT_EQ(anim(e)->current(), "Idle");
  const Vec3 wanted = engine::normalizedOrZero(Vec3(e->targetPosition.x - start.x, 0, e->targetPosition.z - start.z));
  const Vec3 f = e->object().transform().forward();
  // The walker may already face its target, so the first check merely forbids turning away, with a
  // little room for rounding; the second asks that it ends up facing it.
  EXPECT_GT(glm::dot(f, wanted), glm::dot(turnedFrom * Vec3(0, 0, 1), wanted) - 1e-4f);
  EXPECT_GT(glm::dot(f, wanted), 0.99f);
}

TEST_F(Walker, OffALedgeItFallsFasterAndKeepsItsFallSpeedAfterLanding) {
  ground->addComponent<engine::TerrainCollider>();
  auto* ledge = engine.createObject("Ledge");
  ledge->transform().setPosition(Vec3(0, 1, 0));
  ledge->addComponent<engine::BoxCollider>()->size = Vec3(20, 2, 20);  // top at y = 2, edge at x = 10
  // The timer far exceeds the 720 steps this test can take, so the target at x = 100 stays put and
  // leads over the edge.
  Enemy* e = walker(Vec3(0, 2, 0), 100000);
  e->targetPosition = Vec3(100, 0, 0);
  // Steps this fine give the short fall more ticks whose speeds can be compared.
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 60; ++i) engine.step(dt);
  ASSERT_TRUE(e->grounded());
  EXPECT_NEAR(pos(e).y, 2.0f, 0.05f);
  const float pressing = e->fallVelocity();  // from its first, ungrounded tick

  // Run off the edge, fall 2 units, land on the terrain.
  std::vector<float> airborne;
  // While airborne is empty the walker is still on the ledge and grounded, so being grounded can
  // end the loop just after a fall has been seen.
  for (int i = 0; i < 600 && (airborne.empty() || !e->grounded()); ++i) {
    engine.step(dt);
    if (!e->grounded()) airborne.push_back(e->fallVelocity());
  }
  ASSERT_GE(airborne.size(), 2u);
  for (size_t i = 1; i < airborne.size(); ++i) EXPECT_LT(airborne[i], airborne[i - 1]);
  // Falling is negative, so a lower value is a faster fall: the drop adds to the speed the walker
  // already had on the ledge.
  EXPECT_LT(airborne.back(), pressing);
  const float landed = e->fallVelocity();
  for (int i = 0; i < 60; ++i) engine.step(dt);
  EXPECT_TRUE(e->grounded());
  // Neither landing nor standing resets the speed; it stays as the last airborne tick left it.
  EXPECT_FLOAT_EQ(e->fallVelocity(), landed);
  EXPECT_NEAR(pos(e).y, 0.0f, 0.05f);
  EXPECT_GT(pos(e).x, 12.0f);
}

TEST_F(Walker, WithoutAColliderItIsNeverGrounded) {
  auto* o = engine.createObject("Bare");
  auto* e = o->addComponent<Enemy>();
  EXPECT_FALSE(e->GroundChecking());
  // A ground ray that would hit is not asked without a collider of its own.
  auto* floor = engine.createObject("Floor");
  floor->transform().setPosition(Vec3(0, -0.55f, 0));
  floor->addComponent<engine::SphereCollider>();
  EXPECT_FALSE(e->GroundChecking());
  o->addComponent<engine::SphereCollider>()->radius = 0.1f;
  // Floor and position are the same as in the check before, so the collider of its own is what
  // makes the difference.
  EXPECT_TRUE(e->GroundChecking());
}

}  // namespace
