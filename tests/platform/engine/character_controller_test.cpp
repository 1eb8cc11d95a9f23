#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/script.h"

namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

// Walks at a fixed horizontal velocity and falls under its own gravity, as the game's walkers do.
class TestWalker : public engine::Component {
  WP_COMPONENT(TestWalker)
 public:
  Vec3 velocity{0.0f};
  float fallSpeed = 0.0f;
  float gravity = 9.81f;
  bool leftGround = false;  // seen airborne since it started
  void update() override {
    auto* cc = getComponent<engine::CharacterController>();
    float dt = engine().time().deltaTime;
    if (cc->isGrounded()) fallSpeed = 0.0f;
    fallSpeed -= gravity * dt;
    cc->move(Vec3(velocity.x, fallSpeed, velocity.z) * dt);
    if (!cc->isGrounded()) leftGround = true;
  }
};

// A small world: a 40 × 40 terrain with a sample every unit, boxes, and walkers.
struct World {
  engine::Engine engine;

  engine::Terrain* ground(const std::function<float(float, float)>& f) {
    auto* o = engine.createObject("Terrain");
    auto* t = o->addComponent<engine::Terrain>();
    t->generate(41, {40, 40}, f);
    o->addComponent<engine::TerrainCollider>();
    return t;
  }
  engine::BoxCollider* box(Vec3 center, Vec3 size) {
    auto* o = engine.createObject("Box");
    o->transform().localPosition = center;
    auto* b = o->addComponent<engine::BoxCollider>();
    b->size = size;
    return b;
  }
  // Feet at the object's position, and a hit zone on a child that the controller must not trip on.
  TestWalker* walker(Vec3 feet, Vec3 velocity) {
    auto* o = engine.createObject("Walker");
    o->transform().localPosition = feet;
    auto* cc = o->addComponent<engine::CharacterController>();
    cc->center = {0, 1, 0};
    auto* zone = engine.createObject("HitZone", o);
    zone->transform().localPosition = {0, 1, 0};
    zone->addComponent<engine::SphereCollider>()->radius = 0.6f;
    auto* w = o->addComponent<TestWalker>();
    w->velocity = velocity;
    return w;
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) engine.step(kDt);
  }
};

engine::CharacterController& cc(TestWalker* w) { return *w->getComponent<engine::CharacterController>(); }
Vec3 feet(TestWalker* w) { return w->transform().position(); }

TEST(CharacterControllerTest, ClimbsSlopesUpToTheLimitAndNoSteeper) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (Case c : {Case{20, true}, Case{40, true}, Case{55, false}, Case{70, false}}) {
    SCOPED_TRACE(std::to_string(c.degrees) + " degrees");
    World w;
    const float rise = std::tan(glm::radians(c.degrees));
    // Flat up to x = 10, then the slope.
    auto* t = w.ground([&](float x, float) { return x > 10.0f ? (x - 10.0f) * rise : 0.0f; });
    auto* walker = w.walker({5, 0, 20}, {2, 0, 0});
    w.run(6.0f);
    Vec3 p = feet(walker);
    if (c.climbs) {
      EXPECT_NEAR(p.x, 17.0f, 0.1f) << "kept its pace";
      // A cap resting on a slope holds the feet r (1 / cos θ − 1) above the ground.
      EXPECT_NEAR(p.y, t->worldHeight(p) + 0.5f * (1.0f / std::cos(glm::radians(c.degrees)) - 1.0f), 0.03f);
      EXPECT_TRUE(cc(walker).isGrounded());
    } else {
      EXPECT_LT(p.x, 10.0f) << "held at the foot of the slope";
      EXPECT_LT(p.y, 0.1f);
    }
  }
}

TEST(CharacterControllerTest, StandsStillOnAWalkableSlope) {
  World w;
  auto* t = w.ground([](float x, float) { return x * std::tan(glm::radians(35.0f)); });
  auto* walker = w.walker({20, 20 * std::tan(glm::radians(35.0f)), 20}, {0, 0, 0});
  w.run(3.0f);
  EXPECT_NEAR(feet(walker).x, 20.0f, 0.01f) << "no sliding down";
  EXPECT_NEAR(feet(walker).y, t->worldHeight(feet(walker)) + 0.5f * (1.0f / std::cos(glm::radians(35.0f)) - 1.0f),
              0.02f);
  EXPECT_TRUE(cc(walker).isGrounded());
}

TEST(CharacterControllerTest, StepsOntoLowLedgesOnly) {
  struct Case {
    float ledge;
    bool onTop;
  };
  for (Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.45f, false}, Case{1.5f, false}}) {
    SCOPED_TRACE("ledge " + std::to_string(c.ledge));
    World w;
    w.ground([](float, float) { return 0.0f; });
    w.box({20, c.ledge / 2, 20}, {10, c.ledge, 10});  // x from 15 to 25
    auto* walker = w.walker({10, 0, 20}, {2, 0, 0});
    w.run(4.0f);
    Vec3 p = feet(walker);
    if (c.onTop) {
      EXPECT_GT(p.x, 16.0f);
      EXPECT_NEAR(p.y, c.ledge, 0.02f);
    } else {
      EXPECT_NEAR(p.x, 14.5f, 0.05f) << "stopped with its radius against the face";
      EXPECT_NEAR(p.y, 0.0f, 0.02f);
    }
    EXPECT_TRUE(cc(walker).isGrounded());
  }
}

TEST(CharacterControllerTest, WalksOffALedgeAndFallsUnderItsOwnGravity) {
  World w;
  w.ground([](float, float) { return 0.0f; });
  w.box({10, 2.5f, 20}, {10, 5, 10});  // a platform 5 high, x from 5 to 15
  auto* walker = w.walker({10, 5, 20}, {3, 0, 0});
  w.run(0.5f);
  EXPECT_TRUE(cc(walker).isGrounded());
  EXPECT_NEAR(feet(walker).y, 5.0f, 0.02f);
  EXPECT_FALSE(walker->leftGround);

  // Over the edge at x = 15.5 (the radius past it): a free fall of 5 takes about a second.
  int airborne = 0;
  for (int i = 0; i < 180; ++i) {
    w.engine.step(kDt);
    if (!cc(walker).isGrounded()) ++airborne;
  }
  EXPECT_TRUE(walker->leftGround);
  EXPECT_NEAR(airborne / 60.0f, std::sqrt(2.0f * 5.0f / 9.81f), 0.1f);
  EXPECT_NEAR(feet(walker).y, 0.0f, 0.02f);
  EXPECT_TRUE(cc(walker).isGrounded());
  EXPECT_GT(feet(walker).x, 16.0f);
}

TEST(CharacterControllerTest, SlidesAlongWallsAndKeepsOutOfOtherBodies) {
  World w;
  w.ground([](float, float) { return 0.0f; });
  w.box({20, 2, 25}, {30, 4, 1});  // a wall across z = 24.5
  auto* other = w.engine.createObject("Other");
  other->transform().localPosition = {17, 1, 23.5f};
  other->addComponent<engine::CapsuleCollider>();
  auto* walker = w.walker({10, 0, 20}, {2, 0, 2});  // heading into the wall at 45°
  w.run(4.0f);
  Vec3 p = feet(walker);
  EXPECT_NEAR(p.z, 24.0f, 0.05f) << "against the wall";
  EXPECT_GT(p.x, 15.0f) << "kept going along it";
  // The capsule in its path stops it: their axes stay two radii apart.
  EXPECT_GE(glm::length(Vec3(p.x, 0, p.z) - Vec3(17, 0, 23.5f)), 1.0f - 0.01f);
  EXPECT_LT(p.x, 16.2f);
}

TEST(CharacterControllerTest, PressingHardDownNeverSinksThroughThinFloors) {
  World w;
  w.box({20, 2, 20}, {4, 0.1f, 4});  // a thin floating floor, top at 2.05
  auto* o = w.engine.createObject("Body");
  o->transform().localPosition = {20, 2.05f, 20};
  auto* body = o->addComponent<engine::CharacterController>();
  body->center = {0, 1, 0};
  for (int i = 0; i < 10; ++i) {
    body->move({0, -40, 0});
    ASSERT_NEAR(o->transform().position().y, 2.05f, 0.01f);
    ASSERT_TRUE(body->isGrounded());
  }
  body->move({5, 0, 0});  // off the floor's edge: nothing below
  body->move({0, -0.5f, 0});
  EXPECT_FALSE(body->isGrounded());
  EXPECT_NEAR(o->transform().position().y, 1.55f, 0.01f);
}

}  // namespace
