#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace {

using engine::Vec3;
using L = engine::WalkerLanes;

constexpr float kDt = 1.0f / 60.0f;

// Seventeen walkers in every state the pass knows: walking and running, paused, near the watched
// point and far from it, facing it, held, with no goal, with no legs; over sloping ground or none.
void fill(L& lanes, int first, int count) {
  for (int i = first; i < first + count; ++i) {
    const size_t k = lanes.append();
    const float f = static_cast<float>(i);
    lanes.x[k] = -30.0f + 4.0f * f;
    lanes.z[k] = 12.0f - 1.5f * f;
    lanes.y[k] = 0.3f * f;
    lanes.yaw[k] = -3.0f + 0.37f * f;
    lanes.gx[k] = lanes.x[k] + (i % 3 == 0 ? 0.01f : 6.0f - f);
    lanes.gz[k] = lanes.z[k] + 9.0f - f;
    lanes.gy[k] = 1.0f;
    lanes.rest[k] = i % 4 == 0 ? 3.0f : 0.0f;
    lanes.wx[k] = lanes.gx[k];
    lanes.wy[k] = 0.5f;
    lanes.wz[k] = lanes.gz[k];
    lanes.speed[k] = 1.0f + 0.1f * f;
    lanes.runSpeed[k] = 2.5f;
    lanes.stop[k] = i % 5 == 0 ? 2.0f : 0.5f;
    lanes.reach[k] = i % 2 ? 12.0f : 0.0f;
    lanes.turn[k] = 1.0f + 0.2f * f;
    lanes.pause[k] = i % 6 == 0 ? 0.5f : 0.0f;
    lanes.watcher[k] = i % 7 == 6 ? -1 : i % 4;
    int32_t flags = L::kHasRoute | (i % 6 == 0 ? L::kPaused : L::kWalk) | (i % 8 == 3 ? L::kRun : 0);
    flags |= i % 9 == 4 ? 0 : L::kMoves;
    flags |= i % 10 == 7 ? L::kHeld : 0;
    flags |= i % 11 == 5 ? 0 : L::kHasGoal | L::kGoalSet;
    flags |= i % 3 == 1 ? L::kFacesWatcher : L::kTurns;
    lanes.flags[k] = flags;
  }
}

// Each float and int of every walker, in lane order.
std::vector<uint32_t> bitsOf(const L& l, size_t from, size_t count) {
  std::vector<uint32_t> out;
  auto put = [&](const auto& field) {
    for (size_t i = from; i < from + count; ++i) {
      uint32_t b;
      std::memcpy(&b, &field[i], 4);
      out.push_back(b);
    }
  };
  for (const auto* f : {&l.x, &l.y, &l.z, &l.yaw, &l.pause, &l.watched, &l.routeDistance}) put(*f);
  for (const auto* f : {&l.flags, &l.events}) put(*f);
  return out;
}

L::Frame frameAt(int n, const std::vector<float>& heights, bool ground) {
  L::Frame f;
  f.dt = n % 50 == 49 ? 0.0f : kDt;  // now and then a paused frame
  const float t = static_cast<float>(n) * kDt;
  for (int w = 0; w < L::kWatchers; ++w) {
    f.watchX[w] = -20.0f + 10.0f * w + 5.0f * t;
    f.watchY[w] = 1.5f;
    f.watchZ[w] = 4.0f - 3.0f * t;
  }
  if (ground) {
    f.ground = true;
    f.heights = heights.data();
    f.res = 5;
    f.sizeX = f.sizeZ = 80.0f;
    f.originX = f.originZ = -40.0f;
    f.originY = 0.25f;
  }
  return f;
}

// Every vector width steps a walker as the plain build steps it alone: any rounding that one build
// of the pass does differently, any lane that leaks into its neighbour, shows here.
TEST(WalkerLanesTest, EveryWidthStepsEachWalkerAsIfAlone) {
  const std::vector<float> heights = {0, 1, 2, 1, 0, 1, 3, 4, 2, 1, 2, 4, 6, 4, 2, 1, 2, 3, 2, 1, 0, 1, 2, 1, 0};
  constexpr int kWalkers = 17;
  for (bool ground : {true, false}) {
    SCOPED_TRACE(ground ? "over the ground" : "no ground");
    std::vector<L> alone(kWalkers);
    for (int i = 0; i < kWalkers; ++i) fill(alone[i], i, 1);
    for (int n = 0; n < 400; ++n)
      for (L& a : alone) a.step(frameAt(n, heights, ground), 1);
    std::vector<uint32_t> expected;
    for (const L& a : alone) {
      const std::vector<uint32_t> b = bitsOf(a, 0, 1);
      expected.insert(expected.end(), b.begin(), b.end());
    }
    for (int width : {16, 8, 4, 1}) {
      SCOPED_TRACE("width " + std::to_string(width));
      L herd;
      fill(herd, 0, kWalkers);
      for (int n = 0; n < 400; ++n) herd.step(frameAt(n, heights, ground), width);
      std::vector<uint32_t> got;
      for (int i = 0; i < kWalkers; ++i) {
        const std::vector<uint32_t> b = bitsOf(herd, static_cast<size_t>(i), 1);
        got.insert(got.end(), b.begin(), b.end());
      }
      EXPECT_EQ(got, expected);
    }
  }
}

// The bits of the fixture's end state, pinned: every build of the pass, from every compiler, must
// keep them, since a saved hunt replays only if the animals step as they did when it was recorded.
// A change of rounding anywhere in the pass shows here (and then needs a new replay version).
TEST(WalkerLanesTest, EndStateKeepsItsBits) {
  const std::vector<float> heights = {0, 1, 2, 1, 0, 1, 3, 4, 2, 1, 2, 4, 6, 4, 2, 1, 2, 3, 2, 1, 0, 1, 2, 1, 0};
  L lanes;
  fill(lanes, 0, 17);
  for (int n = 0; n < 400; ++n) lanes.step(frameAt(n, heights, true), L::widest());
  uint64_t bits = 14695981039346656037u;  // FNV-1a over every word
  for (uint32_t word : bitsOf(lanes, 0, 17))
    for (int k = 0; k < 4; ++k) bits = (bits ^ ((word >> (8 * k)) & 0xFF)) * 1099511628211u;
  EXPECT_EQ(bits, 0x9e7b77d6c8b6e4f7u) << std::hex << bits;
}

// A world of flat ground with a wall across x = 20 from z = 5 to z = 35, loaded as the game loads
// a scene (so the navigation grid is built).
struct WalkWorld {
  engine::Engine engine;
  engine::SceneObject* watched = nullptr;

  WalkWorld() {
    engine.scenes().add("Walk", 0, [this](engine::Engine& e) {
      auto* ground = e.createObject("Terrain");
      ground->addComponent<engine::Terrain>()->generate(81, {40, 40}, [](float, float) { return 0.0f; });
      auto* wall = e.createObject("Wall");
      wall->transform().localPosition = {20, 2, 20};
      wall->addComponent<engine::BoxCollider>()->size = {2, 4, 30};
      watched = e.createObject("Watched");
      watched->transform().localPosition = {0, 0, 200};
    });
    EXPECT_TRUE(engine.loadSceneNow("Walk"));
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kDt);
  }
};

TEST(WalkerPassTest, AWalkerGoesRoundTheWallCornerByCornerAndPausesAtEachPoint) {
  WalkWorld w;
  engine::WalkerPass& pass = w.engine.walkers();
  engine::WalkerPass::Walker walker;
  walker.position = {10, 0, 20};
  walker.speed = 4.0f;
  walker.route = {{30, 0, 20}, {10, 0, 20}};
  walker.watched = w.watched;
  const engine::WalkerPass::Id id = pass.add(walker);
  const size_t lane = pass.lane(id);
  float nearestToWall = 1e9f;
  bool crossed = false;
  int paused = 0;
  for (int i = 0; i < 900; ++i) {
    w.run(1);
    const L& l = pass.lanes();
    if (l.x[lane] > 19.0f && l.x[lane] < 21.0f) nearestToWall = std::min(nearestToWall, std::abs(l.z[lane] - 20.0f));
    crossed = crossed || l.x[lane] > 29.0f;
    paused += (l.flags[lane] & L::kPaused) != 0;
  }
  EXPECT_TRUE(crossed);
  EXPECT_GT(nearestToWall, 14.0f);  // it passed beyond the wall's end, not through it
  EXPECT_GT(paused, 0);
  EXPECT_NEAR(pass.lanes().watched[lane], 180.0f, 25.0f);
}

// A scene object's walker: its agent stops ticking while the pass walks it and reports its
// velocity and destination; a move by someone else is taken back; leaving the pass, the agent walks
// on by itself.
TEST(WalkerPassTest, AnObjectsWalkerKeepsItsObjectAndAgentInStep) {
  WalkWorld w;
  auto* o = w.engine.createObject("Animal");
  o->transform().localPosition = {5, 0, 5};
  auto* agent = o->addComponent<engine::NavMeshAgent>();
  agent->speed = 3.0f;
  w.run(1);
  engine::WalkerPass& pass = w.engine.walkers();
  const engine::WalkerPass::Id id = pass.add(*o, agent, nullptr);
  pass.setRoute(id, {{5, 0, 35}}, 0);
  w.run(30);
  EXPECT_EQ(agent->destination(), Vec3(5, 0, 35));
  EXPECT_NEAR(agent->velocity().z, 3.0f, 1e-3f);
  const float z = o->transform().position().z;
  EXPECT_NEAR(z, 5.0f + 3.0f * 29 * kDt, 0.05f);
  EXPECT_NEAR(o->transform().forward().z, 1.0f, 1e-4f);

  o->transform().setPosition({8, 0, 10});  // a push from outside the pass
  w.run(1);
  EXPECT_NEAR(o->transform().position().x, 8.0f, 0.01f);
  EXPECT_NEAR(o->transform().position().z, 10.0f + 3.0f * kDt, 1e-3f);

  pass.remove(id);
  EXPECT_EQ(pass.size(), 0u);
  const Vec3 before = o->transform().position();
  w.run(10);
  EXPECT_GT(o->transform().position().z, before.z + 0.4f);  // its own tick again
}

}  // namespace
