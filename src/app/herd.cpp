/*
 * Builds a square grid of animals in a private engine, steps it at a fixed 60 frames a second and
 * reports the cost per animal-frame with sums of the end state. In each frame the manager moves
 * the player first, then each animal reads that position through its manager pointer, walks or
 * idles, and settles on the ground. The end state is read from the components only after the timed
 * frames.
 */
#include "app/herd.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/engine/script.h"

namespace wildpath {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 600;

// Moves the player round a circle of radius 40; ticks before every animal (created first).
class HerdManager : public engine::Component {
  WP_COMPONENT(HerdManager)
 public:
  double t = 0.0;
  engine::Vec3 player{40.0f, 0.0f, 0.0f};

  void update() override {
    // The position is recomputed from the total time, not added up, so rounding can't pull the
    // player off the circle. At 0.2 radians a second and radius 40 it moves 8 units a second.
    t += engine().time().deltaTime;
    player = engine::Vec3(static_cast<float>(40.0 * std::cos(0.2 * t)), 0.0f, static_cast<float>(40.0 * std::sin(0.2 * t)));
  }
  static void describe(engine::ClassBuilder<HerdManager>& c) {
    c.field("player", &HerdManager::player, "the player's position this frame");
  }
};

float groundHeight(float x, float z) { return 0.1f * std::sin(0.05f * x) * std::cos(0.05f * z); }

// One animal: walks its four waypoints, idles 5 s at each, runs for good once the player is near.
class HerdAnimal : public engine::Component {
  WP_COMPONENT(HerdAnimal)
 public:
  const HerdManager* manager = nullptr;
  engine::Vec3 waypoints[4];
  int index = 0;
  float idleTimer = 0.0f;
  bool running = false;
  const char* clip = "walk";

  void update() override {
    engine::Transform& tr = transform();
    engine::Vec3 pos = tr.position();
    const float dt = engine().time().deltaTime;
    // Nearness is tested before the idle check, so an idling animal can be set running too, but it
    // finishes its idle before it moves.
    if (glm::length(pos - manager->player) <= 15.0f) running = true;
    const float speed = running ? 2.5f : 1.0f;
    bool idling = idleTimer > 0.0f;
    if (idling) {
      idleTimer -= dt;
    } else {
      const engine::Vec3 wp = waypoints[index];
      // Arrival within 0.5 starts the idle in this same frame without a move. It also keeps the
      // normalize below from getting a zero vector.
      if (glm::length(pos - wp) < 0.5f) {
        index = (index + 1) % 4;
        idleTimer = 5.0f;
        idling = true;
      } else {
        pos += glm::normalize(wp - pos) * speed * dt;
      }
    }
    pos.y = groundHeight(pos.x, pos.z);
    tr.setPosition(pos);
    clip = idling ? "idle1" : running ? "run" : "walk";
  }
  static void describe(engine::ClassBuilder<HerdAnimal>& c) {
    c.field("index", &HerdAnimal::index, "the waypoint it heads for");
    c.field("idleTimer", &HerdAnimal::idleTimer, "seconds of idling left");
    c.field("running", &HerdAnimal::running, "running for good");
  }
};

}  // namespace

Herd::Herd(int n) : engine_(std::make_unique<engine::Engine>()) {
  engine::Engine& e = *engine_;
  auto* manager = e.createObject("HerdManager")->addComponent<HerdManager>();
  // The smallest square that holds n: 1000 animals give side 32 and half 15.5, so x runs from
  // -46.5 to 46.5. With n of zero or less, side is 0 but the loop that divides by it never runs.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(std::max(n, 0)))));
  const float half = (side - 1) / 2.0f;
  const engine::Vec3 corners[4] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  for (int i = 0; i < n; ++i) {
    const float x = (i % side - half) * 3.0f, z = (i / side - half) * 3.0f;
    auto* o = e.createObject("Animal");
    o->transform().setPosition({x, groundHeight(x, z), z});
    auto* a = o->addComponent<HerdAnimal>();
    // Must be set before the first step, as update() reads it without a null check.
    a->manager = manager;
    for (int k = 0; k < 4; ++k) a->waypoints[k] = engine::Vec3(x, 0, z) + corners[k];
  }
  e.runStarts();
}

Herd::~Herd() = default;

void Herd::step() { engine_->step(kFrame); }

HerdState Herd::state() const {
  HerdState s;
  for (HerdAnimal* a : engine_->findObjectsOfType<HerdAnimal>()) {
    ++s.animals;
    s.running += a->running;
    s.idle += a->idleTimer > 0.0f;
    s.indexSum += a->index;
    engine::Vec3 p = a->transform().position();
    s.posSum += static_cast<double>(p.x) + p.y + p.z;
  }
  return s;
}

std::string formatHerd(const HerdState& s, double nsPerAnimalFrame) {
  char line[256];
  std::snprintf(line, sizeof line, "herd N=%d ns_per_animal_frame=%.2f running=%d idle=%d index_sum=%lld pos_sum=%.3f",
                s.animals, nsPerAnimalFrame, s.running, s.idle, static_cast<long long>(s.indexSum), s.posSum);
  return line;
}

std::string runHerd(int n) {
  Herd herd(n);
  for (int i = 0; i < kWarmUpFrames; ++i) herd.step();
  // Measurement only: the steady clock times whole frames and never feeds the simulation.
  auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimedFrames; ++i) herd.step();
  auto end = std::chrono::steady_clock::now();
  double ns = std::chrono::duration<double, std::nano>(end - begin).count();
  // The total is shared over n times 600 animal-frames; the warm-up frames are left out of the
  // time but do count in the end state.
  return formatHerd(herd.state(), n > 0 ? ns / (static_cast<double>(n) * kTimedFrames) : 0.0);
}

}  // namespace wildpath
