#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/script.h"

namespace {

using engine::Crowd;
using engine::CrowdLanes;
using engine::FlowField;
using engine::Vec2;
using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

// A 40 × 20 field of 2 m cells: the crossing is the far column (x = 78..80), a pond of 6 × 10
// cells sits in the middle of the way, and a closed ring of cells at the bottom left holds an
// island no path reaches.
FlowField pondField() {
  FlowField f(40, 20, 2.0f, Vec2(0.0f));
  for (int z = 0; z < 20; ++z) f.markGoal(z * 40 + 39);
  for (int z = 5; z < 15; ++z)
    for (int x = 17; x < 23; ++x) f.block(z * 40 + x);
  for (int x = 0; x < 3; ++x) f.block(2 * 40 + x);
  for (int z = 0; z < 2; ++z) f.block(z * 40 + 2);
  f.build(Vec2(1.0f, 0.0f));
  return f;
}

TEST(FlowField, WaysLeadRoundTheWaterToTheCrossingAndNeverIntoIt) {
  const FlowField f = pondField();
  // The goal carries the onward way; the island has none.
  EXPECT_EQ(f.way(5 * 40 + 39), Vec2(1.0f, 0.0f));
  for (const int c : {0, 1, 40, 41}) {
    EXPECT_EQ(f.distance(c), -1);
    EXPECT_EQ(f.way(c), Vec2(0.0f));
  }
  // Straight behind the pond the way bends toward its nearer end, not into it.
  EXPECT_LT(f.way(7 * 40 + 15).y, 0.0f);
  EXPECT_GT(f.way(12 * 40 + 15).y, 0.0f);
  // Every reachable cell's way is a unit vector whose step of a cell does not land in water, and
  // walking the ways from any reachable cell ends at the crossing.
  for (int c = 0; c < 800; ++c) {
    if (f.state(c) != CrowdLanes::kOpen || f.distance(c) < 0) continue;
    const Vec2 w = f.way(c);
    EXPECT_NEAR(w.x * w.x + w.y * w.y, 1.0f, 1e-5f) << c;
    EXPECT_NE(f.state(f.cellAt(f.centre(c) + w * 2.0f)), CrowdLanes::kBlocked) << c;
    Vec2 p = f.centre(c);
    int steps = 0;
    while (f.state(f.cellAt(p)) != CrowdLanes::kGoal && steps < 400) {
      p += f.way(f.cellAt(p)) * 0.5f;
      ++steps;
    }
    EXPECT_EQ(f.state(f.cellAt(p)), CrowdLanes::kGoal) << "from cell " << c;
  }
}

TEST(FlowField, RefusesAnUnusableGrid) {
  for (const auto& [cols, rows, cell] :
       std::vector<std::tuple<int, int, float>>{{0, 5, 1.0f}, {5, 5000, 1.0f}, {5, 5, 0.0f}})
    EXPECT_THROW(FlowField(cols, rows, cell, Vec2(0.0f)), std::invalid_argument);
}

// A stream of animals over the pond field, spread over the left edge.
Crowd stream(int n, int width) {
  Crowd c;
  c.setField(pondField());
  c.setWidth(width);
  for (int i = 0; i < n; ++i) {
    Crowd::Animal a;
    const float z = 1.0f + 38.0f * static_cast<float>(i) / static_cast<float>(n);
    a.position = Vec3(8.0f + static_cast<float>(i % 7), 0.0f, z);
    a.speed = 2.0f + 0.1f * static_cast<float>(i % 5);
    a.source = Vec2(8.0f, z);
    c.add(a);
  }
  return c;
}

std::vector<uint32_t> bitsOf(const CrowdLanes& l) {
  std::vector<uint32_t> out;
  for (const auto* f : {&l.x, &l.y, &l.z, &l.vx, &l.vz, &l.yaw, &l.panic, &l.fleeX, &l.fleeZ})
    for (size_t i = 0; i < l.count; ++i) {
      uint32_t b;
      std::memcpy(&b, &(*f)[i], 4);
      out.push_back(b);
    }
  return out;
}

TEST(Crowd, CrossesRoundTheWaterAndWalksOnFromItsSource) {
  Crowd c = stream(61, CrowdLanes::widest());
  for (int frame = 0; frame < 60 * 40; ++frame) {
    c.step(kDt);
    for (size_t i = 0; i < c.size(); ++i)
      ASSERT_NE(c.field().state(c.field().cellAt(Vec2(c.lanes().x[i], c.lanes().z[i]))), CrowdLanes::kBlocked)
          << "animal " << i << " in the water at frame " << frame;
  }
  // 70 m at 2 m/s: each has crossed about once a 35 s, some a detour longer.
  EXPECT_GE(c.crossed(), 61);
  for (size_t i = 0; i < c.size(); ++i) EXPECT_LT(c.lanes().x[i], 80.0f);
}

TEST(Crowd, PartsRoundTheVehicle) {
  Crowd c = stream(61, CrowdLanes::widest());
  for (int frame = 0; frame < 300; ++frame) c.step(kDt);
  // The vehicle parks in the thick of the stream, before the pond.
  const Vec2 vehicle(26.0f, 4.0f);
  c.setVehicle(vehicle);
  float least = 1e9f;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    c.step(kDt);
    if (frame < 120) continue;  // those already on it are pushed out first
    for (size_t i = 0; i < c.size(); ++i)
      least = std::min(least, glm::length(Vec2(c.lanes().x[i], c.lanes().z[i]) - vehicle));
  }
  EXPECT_GT(least, 0.5f * c.repelRadius);
}

TEST(Crowd, AShotScattersOnlyTheNearOnesAwayFromIt) {
  Crowd shot = stream(61, CrowdLanes::widest()), calm = stream(61, CrowdLanes::widest());
  for (int frame = 0; frame < 240; ++frame) {
    shot.step(kDt);
    calm.step(kDt);
  }
  const Vec2 impact(shot.lanes().x[30], shot.lanes().z[30] + 0.5f);
  std::vector<size_t> near;
  shot.near(impact, 6.0f, near);
  ASSERT_GT(near.size(), 2u);
  EXPECT_EQ(shot.scatter(impact, 6.0f, 3.0f), static_cast<int>(near.size()));
  std::vector<float> before;
  for (const size_t i : near) before.push_back(glm::length(Vec2(shot.lanes().x[i], shot.lanes().z[i]) - impact));
  for (int frame = 0; frame < 60; ++frame) {
    shot.step(kDt);
    calm.step(kDt);
  }
  for (size_t k = 0; k < near.size(); ++k) {
    const size_t i = near[k];
    EXPECT_GT(glm::length(Vec2(shot.lanes().x[i], shot.lanes().z[i]) - impact), before[k] + 4.0f) << i;
  }
  for (size_t i = 0; i < shot.size(); ++i) {
    if (std::find(near.begin(), near.end(), i) != near.end()) continue;
    EXPECT_EQ(shot.lanes().x[i], calm.lanes().x[i]) << i;
    EXPECT_EQ(shot.lanes().z[i], calm.lanes().z[i]) << i;
  }
}

TEST(Crowd, EveryWidthGivesTheSameBits) {
  std::vector<uint32_t> first;
  for (const int width : {16, 8, 4, 1}) {
    Crowd c = stream(37, width);
    for (int frame = 0; frame < 900; ++frame) {
      c.setVehicle(Vec2(10.0f + 0.05f * static_cast<float>(frame), 20.0f));
      if (frame == 400) c.scatter(Vec2(30.0f, 20.0f), 10.0f, 2.0f);
      c.step(kDt);
    }
    if (first.empty())
      first = bitsOf(c.lanes());
    else
      EXPECT_EQ(bitsOf(c.lanes()), first) << "width " << width;
  }
}

TEST(Crowd, ARayHitsTheNearestBodyItMeetsAsAFullSearchWould) {
  Crowd c = stream(200, CrowdLanes::widest());
  for (int frame = 0; frame < 200; ++frame) c.step(kDt);
  const auto& l = c.lanes();
  int hits = 0;
  for (int k = 0; k < 60; ++k) {
    const float a = 0.1f * static_cast<float>(k);
    const Vec3 origin(-5.0f + static_cast<float>(k % 9), 2.0f + 0.2f * static_cast<float>(k % 4), 20.0f);
    const Vec3 dir =
        glm::normalize(Vec3(1.0f, -0.02f * static_cast<float>(k % 3), engine::WalkerLanes::sine(a) * 0.6f));
    std::optional<Crowd::Hit> expect;
    for (size_t i = 0; i < l.count; ++i) {
      const Vec3 oc = Vec3(l.x[i], l.y[i] + c.bodyHeight, l.z[i]) - origin;
      const float along = glm::dot(oc, dir), miss = glm::dot(oc, oc) - along * along;
      if (miss > c.bodyRadius * c.bodyRadius) continue;
      const float at = along - std::sqrt(c.bodyRadius * c.bodyRadius - miss);
      if (at >= 0.0f && at <= 60.0f && (!expect || at < expect->distance)) expect = Crowd::Hit{i, at, {}};
    }
    const auto got = c.raycast(origin, dir, 60.0f);
    ASSERT_EQ(got.has_value(), expect.has_value()) << "ray " << k;
    if (!got) continue;
    ++hits;
    EXPECT_EQ(got->lane, expect->lane) << "ray " << k;
    EXPECT_NEAR(got->distance, expect->distance, 1e-3f);
  }
  EXPECT_GT(hits, 10);
  // Straight up, or of no length, nothing.
  EXPECT_FALSE(c.raycast(Vec3(20.0f, 5.0f, 20.0f), Vec3(0.0f, 1.0f, 0.0f), 100.0f));
  EXPECT_FALSE(c.raycast(Vec3(20.0f, 5.0f, 20.0f), Vec3(0.0f), 100.0f));
}

}  // namespace
