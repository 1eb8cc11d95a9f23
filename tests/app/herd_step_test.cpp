#include "app/herd_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using wildpath::HerdArrays;

// An animal steps the same whatever lane it has: alone in a block of spare lanes, or in the first,
// last or a later block of a herd. Seventeen animals fill one block and start a second; some stand
// near the player's circle and break into a run, and in 1,000 frames all of them reach a corner
// and idle there.
TEST(HerdStepTest, EveryLaneStepsItsAnimalAsIfAlone) {
  std::vector<std::pair<float, float>> starts;
  starts.reserve(17);
  for (int i = 0; i < 17; ++i) starts.emplace_back(-48.0f + 6.0f * i, 30.0f - 3.5f * i);
  HerdArrays herd;
  std::vector<HerdArrays> alone(starts.size());
  for (size_t i = 0; i < starts.size(); ++i) {
    herd.add(starts[i].first, starts[i].second);
    alone[i].add(starts[i].first, starts[i].second);
  }
  ASSERT_EQ(herd.size(), starts.size());
  const float dt = 1.0f / 60.0f;
  for (int frame = 1; frame <= 1000; ++frame) {
    const double t = frame * static_cast<double>(dt);
    const float px = static_cast<float>(40.0 * std::cos(0.2 * t)), pz = static_cast<float>(40.0 * std::sin(0.2 * t));
    wildpath::stepHerd(herd, px, pz, dt);
    for (HerdArrays& a : alone) wildpath::stepHerd(a, px, pz, dt);
  }
  int ran = 0, arrived = 0;
  for (size_t i = 0; i < starts.size(); ++i) {
    SCOPED_TRACE("animal " + std::to_string(i));
    const HerdArrays& a = alone[i];
    EXPECT_EQ(herd.x[i], a.x[0]);
    EXPECT_EQ(herd.y[i], a.y[0]);
    EXPECT_EQ(herd.z[i], a.z[0]);
    EXPECT_EQ(herd.idleTimer[i], a.idleTimer[0]);
    EXPECT_EQ(herd.index[i], a.index[0]);
    EXPECT_EQ(herd.running[i], a.running[0]);
    EXPECT_EQ(herd.clip[i], a.clip[0]);
    ran += a.running[0];
    arrived += a.index[0] > 0;
  }
  // The fixture reaches both rules it means to.
  EXPECT_GT(ran, 0);
  EXPECT_EQ(arrived, static_cast<int>(starts.size()));
}

}  // namespace
