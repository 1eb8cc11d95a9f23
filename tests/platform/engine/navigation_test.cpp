#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/script.h"

namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

// A 40 × 40 terrain whose heights come from f, in a scene loaded through the engine (so the grid
// is built as the game builds it); `extra` adds obstacles and agents.
struct NavWorld {
  engine::Engine engine;
  engine::Terrain* terrain = nullptr;

  void load(const std::function<float(float, float)>& f, const std::function<void(engine::Engine&)>& extra = {}) {
    engine.scenes().add("Nav", 0, [this, f, extra](engine::Engine& e) {
      auto* o = e.createObject("Terrain");
      terrain = o->addComponent<engine::Terrain>();
      terrain->generate(81, {40, 40}, f);
      o->addComponent<engine::TerrainCollider>();
      if (extra) extra(e);
    });
    ASSERT_TRUE(engine.loadSceneNow("Nav"));
  }
  engine::NavMeshAgent* agent(Vec3 at, float speed = 4.0f) {
    auto* o = engine.createObject("Agent");
    o->transform().localPosition = at;
    auto* a = o->addComponent<engine::NavMeshAgent>();
    a->speed = speed;
    return a;
  }
};

// A wall or a ridge across x = 20 from z = 5 to z = 35: the straight way from x = 10 to x = 30
// is barred either way.
bool inBarrier(float x, float z) { return x > 19.0f && x < 21.0f && z > 5.0f && z < 35.0f; }

// The barrier as a wall on flat ground.
void addWall(engine::Engine& e) {
  auto* o = e.createObject("Wall");
  o->transform().localPosition = {20, 2, 20};
  o->addComponent<engine::BoxCollider>()->size = {2, 4, 30};
}

TEST(NavigationTest, AgentsGoAroundObstaclesAndSteepGround) {
  struct Case {
    std::string name;
    std::function<float(float, float)> ground;
    bool wall;
  };
  std::vector<Case> cases = {
      {"wall", [](float, float) { return 0.0f; }, true},
      {"ridge", [](float x, float z) { return inBarrier(x, z) ? 6.0f : 0.0f; }, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    NavWorld w;
    w.load(c.ground, [&](engine::Engine& e) {
      if (c.wall) addWall(e);
    });
    auto& nav = w.engine.navigation();
    ASSERT_TRUE(nav.hasGrid());
    EXPECT_FALSE(nav.walkable({19.3f, 0, 20}));
    EXPECT_TRUE(nav.walkable({10, 0, 20}));

    auto* a = w.agent({10, 0, 20});
    Vec3 goal(30, 0, 20);
    a->setDestination(goal);
    float closest = 1e9f;
    for (int i = 0; i < 60 * 20 && distance(a->transform().position(), goal) > a->stoppingDistance; ++i) {
      w.engine.step(kDt);
      Vec3 p = a->transform().position();
      ASSERT_FALSE(inBarrier(p.x, p.z)) << "walked through at " << p.x << ", " << p.z;
      ASSERT_NEAR(p.y, w.terrain->worldHeight(p), 1e-4f) << "kept on the ground";
      closest = std::min(closest, std::abs(p.x - 20.0f) + std::min(std::abs(p.z - 5.0f), std::abs(p.z - 35.0f)));
    }
    Vec3 end = a->transform().position();
    EXPECT_LE(distance(end, goal), a->stoppingDistance + 1e-3f);
    EXPECT_LE(a->remainingDistance(), a->stoppingDistance);
    // Around an end of the barrier, not the long way round.
    EXPECT_LT(closest, 4.0f);
    w.engine.step(kDt);
    EXPECT_EQ(a->velocity(), Vec3(0.0f)) << "stopped";
    EXPECT_EQ(distance(a->transform().position(), end), 0.0f);
  }
}

TEST(NavigationTest, SettingTheSameDestinationAgainDoesNotReplan) {
  NavWorld w;
  w.load([](float, float) { return 0.0f; }, addWall);
  auto& nav = w.engine.navigation();
  auto* a = w.agent({10, 0, 20});
  const uint64_t before = nav.searchCount();
  for (int i = 0; i < 30; ++i) {
    a->setDestination({30, 0, 20});
    // Sent elsewhere and back within the frame, as a running lion is.
    a->setDestination({10, 0, 36});
    a->setDestination({30, 0, 20});
    w.engine.step(kDt);
  }
  EXPECT_EQ(nav.searchCount(), before + 1);
  EXPECT_GT(glm::length(a->velocity()), 0.0f);
  a->setDestination({30, 0, 10});
  w.engine.step(kDt);
  EXPECT_EQ(nav.searchCount(), before + 2);

  // A straight open line needs no search at all.
  auto* b = w.agent({5, 0, 5});
  b->setDestination({5, 0, 30});
  w.engine.step(kDt);
  EXPECT_EQ(nav.searchCount(), before + 2);
}

TEST(NavigationTest, SearchWorkIsSpreadOverFrames) {
  NavWorld w;
  w.load([](float, float) { return 0.0f; }, addWall);
  auto& nav = w.engine.navigation();
  nav.frameSearchBudget = 3000;  // a few searches' worth
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < 40; ++i) {
    const int column = i % 8, row = i / 8;
    agents.push_back(w.agent({10.0f - column * 0.5f, 0, 15.0f + row * 2.0f}));
    agents.back()->setDestination({30.0f, 0, 12.0f + i * 0.5f});
  }
  w.engine.step(kDt);
  int pending = 0;
  for (auto* a : agents) pending += a->pathPending();
  EXPECT_GT(pending, 20) << "most wait for a later frame";
  for (int i = 0; i < 60; ++i) w.engine.step(kDt);
  for (auto* a : agents) EXPECT_FALSE(a->pathPending());
}

TEST(NavigationTest, UnreachableGoalsAndNoGrid) {
  // A goal walled in on every side: the agent goes as near as it can and stops there.
  NavWorld w;
  w.load([](float, float) { return 0.0f; },
         [](engine::Engine& e) {
           for (auto [c, s] : {std::pair{Vec3(30, 1, 25), Vec3(6, 2, 1)}, std::pair{Vec3(30, 1, 31), Vec3(6, 2, 1)},
                               std::pair{Vec3(27, 1, 28), Vec3(1, 2, 6)}, std::pair{Vec3(33, 1, 28), Vec3(1, 2, 6)}}) {
             auto* o = e.createObject("Pen");
             o->transform().localPosition = c;
             o->addComponent<engine::BoxCollider>()->size = s;
           }
         });
  auto* a = w.agent({10, 0, 10});
  a->setDestination({30, 0, 28});
  for (int i = 0; i < 60 * 15; ++i) w.engine.step(kDt);
  Vec3 p = a->transform().position();
  EXPECT_LT(distance(p, Vec3(30, 0, 28)), 6.0f);
  EXPECT_FALSE(p.x > 26.5f && p.x < 33.5f && p.z > 24.5f && p.z < 31.5f) << "outside the pen";
  EXPECT_EQ(a->velocity(), Vec3(0.0f));

  // Without a terrain there is no grid: a straight line in 3D, at the agent's speed.
  engine::Engine bare;
  auto* o = bare.createObject("Agent");
  auto* b = o->addComponent<engine::NavMeshAgent>();
  b->speed = 2.0f;
  b->stoppingDistance = 0.0f;
  bare.navigation().rebuild();
  EXPECT_FALSE(bare.navigation().hasGrid());
  b->setDestination({3, 4, 0});
  bare.step(kDt);
  bare.step(kDt);
  EXPECT_NEAR(glm::length(b->velocity()), 2.0f, 1e-4f);
  EXPECT_NEAR(glm::length(o->transform().position() - Vec3(0.6f, 0.8f, 0) * (2.0f * 2.0f * kDt)), 0.0f, 1e-4f);
  for (int i = 0; i < 200; ++i) bare.step(kDt);
  EXPECT_NEAR(glm::length(o->transform().position() - Vec3(3, 4, 0)), 0.0f, 1e-4f);
}

}  // namespace
