#include "app/tools/herd.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/tools/herd_step.h"
#include "platform/engine/script.h"

namespace wildpath {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 600;

// The player circles at radius 40.
engine::Vec3 playerAt(double t) {
  return engine::Vec3(static_cast<float>(40.0 * std::cos(0.2 * t)), 0.0f, static_cast<float>(40.0 * std::sin(0.2 * t)));
}

}  // namespace

// The herd in one component: moves the player round a circle of radius 40, then the animals.
class HerdManager : public engine::Component {
  WP_COMPONENT(HerdManager)
 public:
  double t = 0.0;
  engine::Vec3 player{40.0f, 0.0f, 0.0f};
  HerdArrays animals;

  void update() override {
    const float dt = engine().time().deltaTime;
    t += dt;
    // The player's position is worked out a frame ahead, for a frame as long as this one, and
    // before the animals' pass: the sine and cosine's latency then hides behind the pass instead
    // of holding it up. A frame of another length misses it and works it out now, to the same bits.
    player = t == aheadT ? aheadPlayer : playerAt(t);
    aheadT = t + dt;
    aheadPlayer = playerAt(aheadT);
    stepHerd(animals, player.x, player.z, dt);
  }
  static void describe(engine::ClassBuilder<HerdManager>& c) {
    c.field("player", &HerdManager::player, "the player's position this frame");
  }

 private:
  double aheadT = -1.0;
  engine::Vec3 aheadPlayer{};
};

Herd::Herd(int n) : engine_(std::make_unique<engine::Engine>()) {
  engine::Engine& e = *engine_;
  manager_ = e.createObject("HerdManager")->addComponent<HerdManager>();
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(std::max(n, 0)))));
  const float half = (side - 1) / 2.0f;
  for (int i = 0; i < n; ++i) {
    const int column = i % side, row = i / side;
    manager_->animals.add((column - half) * 3.0f, (row - half) * 3.0f);
  }
  e.runStarts();
}

Herd::~Herd() = default;

void Herd::step() { engine_->step(kFrame); }

HerdState Herd::state() const {
  const HerdArrays& a = manager_->animals;
  HerdState s;
  s.animals = static_cast<int>(a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    s.running += a.running[i];
    s.idle += a.idleTimer[i] > 0.0f;
    s.indexSum += a.index[i];
    s.posSum += static_cast<double>(a.x[i]) + a.y[i] + a.z[i];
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
  return formatHerd(herd.state(), n > 0 ? ns / (static_cast<double>(n) * kTimedFrames) : 0.0);
}

}  // namespace wildpath
