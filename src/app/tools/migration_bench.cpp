/*
 * Builds a terrain, a flow field and a crowd, then runs a fixed number of frames in which the
 * crowd steps, is sometimes shot at and is drawn, and formats the costs as one line. The anonymous
 * helpers supply the ground's heights, repeatable pseudo-random numbers and the obstacle grid. The
 * field and the ground must be in the crowd before animals are placed, because placement tests
 * cells and reads heights. Positions and steps come from indices and a constant frame time, while
 * the clock only feeds the figures.
 */
#include "app/tools/migration_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/engine/script.h"
#include "presentation/crowd_drawing.h"

namespace wildpath {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 600;
constexpr float kSide = 1000.0f;  // the savanna's side
constexpr float kCell = 4.0f;     // the flow field's cell
constexpr float kRoadX = 450.0f;  // the pickup drives along x = 450
constexpr float kRiverX = 640.0f;
constexpr float kSourceX = 100.0f, kGoalX = 900.0f;
constexpr float kBandLow = 380.0f, kBandHigh = 620.0f;  // the stream's width on z

// Two waves of amplitude 4 and 1.5 are added, so heights stay within about 5.5 m of zero.
float ground(float x, float z) {
  using L = engine::WalkerLanes;
  return 4.0f * L::sine(0.011f * x) * L::cosine(0.008f * z) + 1.5f * L::sine(0.031f * z + 0.7f);
}

// A reproducible spread of numbers in [0, 1) from a lane's index.
float spread(uint32_t i, uint32_t salt) {
  // Multiplication binds tighter than the exclusive or, so index and salt are scaled apart and
  // then mixed; unsigned overflow wraps and is part of the hash. A different salt gives the same
  // lane an unrelated number.
  uint32_t h = i * 2654435761u ^ salt * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  // Only 24 bits are kept because a float holds them exactly: the largest result is 16777215 /
  // 16777216, which cannot round up to 1.
  return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

engine::FlowField savannaField() {
  const int cells = static_cast<int>(kSide / kCell);
  engine::FlowField f(cells, cells, kCell, engine::Vec2(0.0f));
  // The river, 16 m wide, with fords of 24 m at three places.
  for (int z = 0; z < cells; ++z) {
    // Cells are judged by their centres. Around z = 420 the open centres run from 410 to 430, six
    // cells of 4 m, and on x the river blocks the centres 634 to 646, four cells.
    const float zc = (static_cast<float>(z) + 0.5f) * kCell;
    const bool ford = std::abs(zc - 420.0f) < 12.0f || std::abs(zc - 500.0f) < 12.0f || std::abs(zc - 590.0f) < 12.0f;
    if (ford) continue;
    for (int x = 0; x < cells; ++x) {
      const float xc = (static_cast<float>(x) + 0.5f) * kCell;
      if (std::abs(xc - kRiverX) < 8.0f) f.block(z * cells + x);
    }
  }
  // Rocks: 120 outcrops of 2 × 2 cells.
  for (uint32_t r = 0; r < 120; ++r) {
    // Columns start at 30 to 209 and rows at 80 to 169, so even the second cell of a rock stays
    // inside the grid and short of the goal column at 225.
    const int x = 30 + static_cast<int>(spread(r, 1) * 180.0f), z = 80 + static_cast<int>(spread(r, 2) * 90.0f);
    for (int dz = 0; dz < 2; ++dz)
      for (int dx = 0; dx < 2; ++dx) f.block((z + dz) * cells + x + dx);
  }
  for (int z = 0; z < cells; ++z) f.markGoal(z * cells + static_cast<int>(kGoalX / kCell));
  // The build comes after all blocks and goals are set.
  f.build(engine::Vec2(1.0f, 0.0f));
  return f;
}

}  // namespace

std::string runMigrationBench(int animals, int width) {
  engine::Engine e;
  auto* groundObject = e.createObject("Ground");
  auto* terrain = groundObject->addComponent<engine::Terrain>();
  terrain->generate(257, engine::Vec2(kSide), ground);
  engine::Crowd crowd;
  if (width > 0) crowd.setWidth(width);
  crowd.setField(savannaField());
  crowd.setGround(terrain);
  // Taken after setField, so the placement below tests the savanna's own cells.
  const engine::FlowField& field = crowd.field();
  for (int i = 0; i < animals; ++i) {
    engine::Crowd::Animal a;
    float x = 0.0f, z = 0.0f;
    for (uint32_t tries = 0;; ++tries) {
      x = kSourceX + spread(static_cast<uint32_t>(i), 3 + 2 * tries) * (kGoalX - kSourceX - 10.0f);
      z = kBandLow + spread(static_cast<uint32_t>(i), 4 + 2 * tries) * (kBandHigh - kBandLow);
      // Draw again while the cell is not open, with new salts for each try. The tenth draw is kept
      // whatever its cell, so the loop ends even on a crowded field.
      if (field.state(field.cellAt(engine::Vec2(x, z))) == engine::CrowdLanes::kOpen || tries > 8) break;
    }
    a.position = engine::Vec3(x, terrain->worldHeight({x, 0.0f, z}), z);
    a.speed = 1.6f + 0.8f * spread(static_cast<uint32_t>(i), 5);
    a.runSpeed = 7.0f + 2.0f * spread(static_cast<uint32_t>(i), 6);
    a.source = engine::Vec2(kSourceX, z);
    a.kind = i % 3 == 0 ? 1 : 0;  // a zebra to two wildebeest
    crowd.add(a);
  }

  presentation::CrowdDrawing drawing;
  presentation::Camera camera;
  camera.width = 1280;
  camera.height = 720;
  // Two kinds, each walking and running through clips of a packed model's length.
  presentation::CrowdLook look;
  look.walk = 0, look.run = 1, look.walkFrames = 25, look.runFrames = 13, look.nearLevel = 1, look.farLevel = 2;
  std::vector<presentation::CrowdLook> looks{look, look};
  looks[0].mesh = 1, looks[1].mesh = 2;
  std::vector<presentation::Batch> batches;
  int64_t scattered = 0;
  int drawn = 0;
  std::vector<double> frames;
  // Warm-up frames are stored too, so the worst, median and 99th percentile cover 660 frames,
  // while the per-animal and per-instance costs cover the last 600.
  frames.reserve(kWarmUpFrames + kTimedFrames);
  double simNs = 0.0, presentNs = 0.0, drawnTotal = 0.0, worstUs = 0.0;
  // Measurement only: the steady clock times the work and never feeds the simulation.
  using Clock = std::chrono::steady_clock;
  for (int frame = 0; frame < kWarmUpFrames + kTimedFrames; ++frame) {
    const auto begin = Clock::now();
    // Up and down the road across the stream at 8 m/s, 200 m either side of its middle.
    const float t = static_cast<float>(frame) * kFrame;
    const float along = std::fmod(8.0f * t, 800.0f);
    // A triangle wave: z climbs from 300 to 700 and comes back, so along = 500 gives 300 + 300 =
    // 600 on the way down.
    const float vz = 300.0f + (along < 400.0f ? along : 800.0f - along);
    crowd.setVehicle(engine::Vec2(kRoadX, vz));
    crowd.step(kFrame);
    const auto stepped = Clock::now();
    if (frame % 90 == 45 && crowd.size() > 0) {
      const size_t target = static_cast<size_t>(frame) * 7919u % crowd.size();
      const auto& l = crowd.lanes();
      const engine::Vec3 eye(kRoadX, terrain->worldHeight({kRoadX, 0.0f, vz}) + 2.5f, vz);
      const engine::Vec3 aim(l.x[target], l.y[target] + crowd.bodyHeight, l.z[target]);
      if (auto hit = crowd.raycast(eye, aim - eye, 400.0f))
        scattered += crowd.scatter(engine::Vec2(hit->point.x, hit->point.z), 15.0f, 3.0f);
    }
    // A second reading after the shot keeps raycast and scatter out of both the pass's and the
    // drawing's cost; they still count in the whole frame's time.
    const auto shot = Clock::now();
    // The pickup's camera looks out over the stream, upstream.
    camera.position = glm::vec3(kRoadX, terrain->worldHeight({kRoadX, 0.0f, vz}) + 2.5f, vz);
    camera.forward = glm::normalize(glm::vec3(-1.0f, -0.05f, 0.15f));
    camera.view = glm::lookAtLH(camera.position, camera.position + camera.forward, glm::vec3(0, 1, 0));
    camera.proj = glm::perspectiveLH(glm::radians(camera.fieldOfView), 1280.0f / 720.0f, 0.1f, 1500.0f);
    camera.viewProj = camera.proj * camera.view;
    batches.clear();
    drawn = drawing.draw(crowd, camera, looks, t, batches);
    const auto end = Clock::now();
    const double frameUs = std::chrono::duration<double, std::micro>(end - begin).count();
    worstUs = std::max(worstUs, frameUs);
    frames.push_back(frameUs);
    if (frame < kWarmUpFrames) continue;
    simNs += std::chrono::duration<double, std::nano>(stepped - begin).count();
    presentNs += std::chrono::duration<double, std::nano>(end - shot).count();
    drawnTotal += drawn;
  }
  std::sort(frames.begin(), frames.end());
  // With 660 sorted entries these are indices 330 and 653.
  const double medianUs = frames[frames.size() / 2], p99Us = frames[frames.size() * 99 / 100];
  // Summed in double, as float would lose small differences over a large herd.
  double posSum = 0.0;
  for (size_t i = 0; i < crowd.size(); ++i) posSum += static_cast<double>(crowd.lanes().x[i]) + crowd.lanes().z[i];
  char line[320];
  std::snprintf(
      line, sizeof line,
      "migration animals=%d sim_ns_per_animal=%.2f present_ns_per_animal=%.2f frame_us=%.1f frame_median_us=%.1f "
      "frame_p99_us=%.1f drawn=%d "
      "crossed=%lld scattered=%lld pos_sum=%.3f",
      animals, animals > 0 ? simNs / (static_cast<double>(animals) * kTimedFrames) : 0.0,
      drawnTotal > 0 ? presentNs / drawnTotal : 0.0, worstUs, medianUs, p99Us, drawn,
      static_cast<long long>(crowd.crossed()), static_cast<long long>(scattered), posSum);
  return line;
}

}  // namespace wildpath
