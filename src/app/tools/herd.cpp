#include "app/tools/herd.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/engine/script.h"

namespace wildpath {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 600;
constexpr float kSpacing = 3.0f;  // between animals' start points
constexpr float kCorner = 10.0f;  // half the side of each animal's square
constexpr float kCircle = 40.0f;  // the player's circle

// The player circles at radius 40.
engine::Vec3 playerAt(double t) {
  return engine::Vec3(static_cast<float>(kCircle * std::cos(0.2 * t)), 0.0f,
                      static_cast<float>(kCircle * std::sin(0.2 * t)));
}

}  // namespace

// Moves the player round a circle of radius 40; the walkers' pass then steps the animals.
class HerdManager : public engine::Component {
  WP_COMPONENT(HerdManager)
 public:
  double t = 0.0;
  engine::Vec3 player{kCircle, 0.0f, 0.0f};
  engine::SceneObject* playerObject = nullptr;

  void update() override {
    const float dt = engine().time().deltaTime;
    t += dt;
    // The player's position is worked out a frame ahead, for a frame as long as this one: the
    // sine and cosine's latency then hides behind the pass instead of holding it up. A frame of
    // another length misses it and works it out now, to the same bits.
    player = t == aheadT ? aheadPlayer : playerAt(t);
    aheadT = t + dt;
    aheadPlayer = playerAt(aheadT);
    playerObject->transform().setPosition(player);
  }
  static void describe(engine::ClassBuilder<HerdManager>& c) {
    c.field("player", &HerdManager::player, "the player's position this frame");
  }

 private:
  double aheadT = -1.0;
  engine::Vec3 aheadPlayer{};
};

float herdGround(float x, float z) {
  return 0.1f * engine::WalkerLanes::sine(0.05f * x) * engine::WalkerLanes::cosine(0.05f * z);
}

Herd::Herd(int n, int width) : engine_(std::make_unique<engine::Engine>()) {
  engine::Engine& e = *engine_;
  const int count = std::max(n, 0);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const float half = (side - 1) / 2.0f;
  // Ground under every square and the player's circle, a sample a metre.
  const float reach = std::ceil(std::max(half * kSpacing + kCorner, kCircle) + 2.0f);
  auto* ground = e.createObject("Ground");
  auto* terrain = ground->addComponent<engine::Terrain>();
  const int samples = static_cast<int>(2.0f * reach) + 1;
  terrain->generate(samples, engine::Vec2(2.0f * reach),
                    [reach](float x, float z) { return herdGround(x - reach, z - reach); });
  ground->transform().localPosition = engine::Vec3(-reach, 0.0f, -reach);
  auto* manager = e.createObject("HerdManager")->addComponent<HerdManager>();
  manager->playerObject = e.createObject("Player");
  manager->playerObject->transform().localPosition = manager->player;

  engine::WalkerPass& pass = e.walkers();
  if (width > 0) pass.setWidth(width);
  auto onGround = [terrain](float x, float z) { return engine::Vec3(x, terrain->worldHeight({x, 0.0f, z}), z); };
  for (int i = 0; i < count; ++i) {
    const int column = i % side, row = i / side;
    const float x = (column - half) * kSpacing, z = (row - half) * kSpacing;
    engine::WalkerPass::Walker w;
    w.position = onGround(x, z);
    w.reach = 15.0f;
    w.watched = manager->playerObject;
    // Corners in the order (-10,-10), (+10,-10), (+10,+10), (-10,+10).
    w.route = {onGround(x - kCorner, z - kCorner), onGround(x + kCorner, z - kCorner),
               onGround(x + kCorner, z + kCorner), onGround(x - kCorner, z + kCorner)};
    pass.add(w);
  }
  e.runStarts();
}

Herd::~Herd() = default;

void Herd::step() { engine_->step(kFrame); }

HerdState Herd::state() const {
  const engine::WalkerPass& pass = engine_->walkers();
  const engine::WalkerLanes& a = pass.lanes();
  HerdState s;
  s.animals = static_cast<int>(a.count);
  for (size_t i = 0; i < a.count; ++i) {
    s.running += (a.flags[i] & engine::WalkerLanes::kRun) != 0;
    s.idle += (a.flags[i] & engine::WalkerLanes::kPaused) != 0;
    s.posSum += static_cast<double>(a.x[i]) + a.y[i] + a.z[i];
  }
  // Ids are handed out in the order the animals were added, and none leaves.
  for (engine::WalkerPass::Id id = 0; id < static_cast<engine::WalkerPass::Id>(a.count); ++id)
    s.indexSum += pass.routeIndex(id);
  return s;
}

std::string formatHerd(const HerdState& s, double nsPerAnimalFrame) {
  char line[256];
  std::snprintf(line, sizeof line, "herd N=%d ns_per_animal_frame=%.2f running=%d idle=%d index_sum=%lld pos_sum=%.3f",
                s.animals, nsPerAnimalFrame, s.running, s.idle, static_cast<long long>(s.indexSum), s.posSum);
  return line;
}

std::string runHerd(int n, int width) {
  Herd herd(n, width);
  for (int i = 0; i < kWarmUpFrames; ++i) herd.step();
  // Measurement only: the steady clock times whole frames and never feeds the simulation.
  auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimedFrames; ++i) herd.step();
  auto end = std::chrono::steady_clock::now();
  double ns = std::chrono::duration<double, std::nano>(end - begin).count();
  return formatHerd(herd.state(), n > 0 ? ns / (static_cast<double>(n) * kTimedFrames) : 0.0);
}

}  // namespace wildpath
