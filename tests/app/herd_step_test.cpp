#include "app/tools/herd_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using wildpath::HerdArrays;

// An animal steps the same whatever lane it has: alone in a group of spare lanes, or in the first,
// last or a later group of a herd. Seventeen animals fill two groups and start a third (an AVX-512
// build steps the first two in one 512-bit vector and the third in a 256-bit one); some stand near
// the player's circle and break into a run, and in 1,000 frames all of them reach a corner and
// idle there.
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

// The bits of every animal's end state after the workload's 630 frames: the same on every build of
// the pass (AVX-512, AVX2, the default one and the browser's) and from every compiler, so any change
// to a rounding shows here. The sizes fill a group, start one, and leave a block part-filled.
TEST(HerdStepTest, EndStatesKeepTheirBits) {
  struct Case {
    int n;
    uint64_t bits;
  };
  for (Case c : {Case{1, 0xff5a8e55bdaad09f}, Case{8, 0x24b21b2720ee40cd}, Case{9, 0x713b5157b1f47e06},
                 Case{17, 0x3deac072d85ff2d8}, Case{100, 0x8fa92112e827149e}, Case{1000, 0x8d2a15e6349c91f4}}) {
    SCOPED_TRACE("N=" + std::to_string(c.n));
    HerdArrays herd;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(c.n))));
    const float half = (side - 1) / 2.0f;
    for (int i = 0; i < c.n; ++i) {
      const int column = i % side, row = i / side;
      herd.add((column - half) * 3.0f, (row - half) * 3.0f);
    }
    const float dt = 1.0f / 60.0f;
    double t = 0.0;
    for (int frame = 0; frame < 630; ++frame) {
      t += dt;
      wildpath::stepHerd(herd, static_cast<float>(40.0 * std::cos(0.2 * t)),
                         static_cast<float>(40.0 * std::sin(0.2 * t)), dt);
    }
    // FNV-1a over each field's animals, field after field.
    uint64_t bits = 14695981039346656037u;
    auto hash = [&](const auto& field) {
      for (int i = 0; i < c.n; ++i) {
        unsigned char bytes[4];
        std::memcpy(bytes, &field[i], 4);
        for (unsigned char b : bytes) bits = (bits ^ b) * 1099511628211u;
      }
    };
    for (const auto* field : {&herd.x, &herd.y, &herd.z, &herd.idleTimer}) hash(*field);
    for (const auto* field : {&herd.index, &herd.running, &herd.clip}) hash(*field);
    EXPECT_EQ(bits, c.bits) << std::hex << bits;
  }
}

}  // namespace
