#include "app/tools/herd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"

namespace {

// The end states every engine running the workload must reach after its 630 frames.
TEST(HerdTest, EndStatesMatchTheWorkloadsChecksums) {
  struct Case {
    int n, running, idle, indexSum;
    double posSum;
  };
  for (Case c : {Case{100, 0, 0, 0, -1485.378}, Case{1000, 246, 148, 213, -15371.733}}) {
    SCOPED_TRACE("N=" + std::to_string(c.n));
    wildpath::Herd herd(c.n);
    for (int i = 0; i < 630; ++i) herd.step();
    wildpath::HerdState s = herd.state();
    EXPECT_EQ(s.animals, c.n);
    EXPECT_EQ(s.running, c.running);
    EXPECT_EQ(s.idle, c.idle);
    EXPECT_EQ(s.indexSum, c.indexSum);
    EXPECT_NEAR(s.posSum, c.posSum, std::abs(c.posSum) * 0.001);
  }
}

TEST(HerdTest, RunHerdReportsOneLineWithTheEndState) {
  std::string line = wildpath::runHerd(100);
  EXPECT_EQ(line.rfind("herd N=100 ns_per_animal_frame=", 0), 0u) << line;
  EXPECT_NE(line.find(" running=0 idle=0 index_sum=0 pos_sum=-1485.3"), std::string::npos) << line;
}

// The player's position is worked out a frame ahead for a frame as long as the last one: a frame
// of another length must still put the player where its own clock says.
TEST(HerdTest, ThePlayerFollowsTheClockThroughFramesOfChangingLength) {
  wildpath::Herd herd(3);
  engine::Engine& e = herd.engine();
  engine::Component* manager = e.find("HerdManager")->components().front().get();
  const engine::FieldInfo* player = manager->classInfo().findField("player");
  ASSERT_NE(player, nullptr);
  double t = 0.0;
  for (float dt : {1.0f / 60, 1.0f / 60, 1.0f / 30, 1.0f / 30, 1.0f / 60, 0.25f, 1.0f / 60, 1.0f / 60}) {
    e.step(dt);
    t += dt;
    const engine::Vec3 p = player->get(manager).v;
    EXPECT_EQ(p.x, static_cast<float>(40.0 * std::cos(0.2 * t))) << "t=" << t;
    EXPECT_EQ(p.z, static_cast<float>(40.0 * std::sin(0.2 * t))) << "t=" << t;
  }
}

// The herd's polynomial ground against the library's sine and cosine, over a ground wider than
// the largest herd's (N = 30,000 spans about ±270).
TEST(HerdTest, PolynomialGroundFollowsTheLibrarysFormula) {
  double worst = 0.0;
  for (float x = -400.0f; x <= 400.0f; x += 0.37f)
    for (float z : {-400.0f, -123.4f, -1.0f, 0.0f, 2.5f, 77.7f, 399.0f}) {
      auto library = [](float a, float b) { return 0.1f * std::sin(0.05f * a) * std::cos(0.05f * b); };
      worst = std::max(worst, static_cast<double>(std::abs(wildpath::herdGround(x, z) - library(x, z))));
      worst = std::max(worst, static_cast<double>(std::abs(wildpath::herdGround(z, x) - library(z, x))));
    }
  EXPECT_LT(worst, 3e-7);  // a few float steps on heights of up to 0.1
}

}  // namespace
