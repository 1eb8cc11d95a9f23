// The engine's own costs: a frame of ticking components, a ray cast through the broad phase and
// a find by name. Run a Release build:
//   wildpath_bench --benchmark_filter=BM_Engine
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

// Reads its transform and writes it back moved and turned, as most scripts do each frame.
class Drifter : public engine::Component {
  WP_COMPONENT(Drifter)
 public:
  Vec3 velocity{1.0f, 0.0f, 0.5f};
  engine::Quat turn = glm::angleAxis(glm::radians(0.5f), Vec3(0, 1, 0));
  void update() override {
    engine::Transform& t = transform();
    const float dt = engine().time().deltaTime;
    Vec3 p = t.position() + velocity * dt;
    if (p.x > 100.0f || p.x < -100.0f) velocity.x = -velocity.x;
    if (p.z > 100.0f || p.z < -100.0f) velocity.z = -velocity.z;
    t.setPosition(p);
    t.setRotation(t.rotation() * turn);
  }
};

void BM_EngineFrameOf1000Objects(benchmark::State& state) {
  engine::Engine e;
  engine::Random rng(3);
  for (int i = 0; i < 1000; ++i) {
    auto* o = e.createObject("Drifter " + std::to_string(i));
    o->transform().localPosition = Vec3(rng.range(-100.0f, 100.0f), 0, rng.range(-100.0f, 100.0f));
    o->addComponent<Drifter>()->velocity = Vec3(rng.range(-2.0f, 2.0f), 0, rng.range(-2.0f, 2.0f));
  }
  e.step(kDt);
  for (auto _ : state) e.step(kDt);
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_EngineFrameOf1000Objects)->Unit(benchmark::kMicrosecond);

// 500 colliders of every kind over a 200 × 200 area (animals, rocks, trees), rays of up to 150
// units from a shooter's height in every direction (about half of them strike something).
void BM_EngineRaycastAmong500Colliders(benchmark::State& state) {
  engine::Engine e;
  engine::Random rng(5);
  for (int i = 0; i < 500; ++i) {
    auto* o = e.createObject("Collider");
    o->transform().localPosition = Vec3(rng.range(-100.0f, 100.0f), rng.range(0.0f, 3.0f), rng.range(-100.0f, 100.0f));
    o->transform().localRotation = engine::yawPitch(rng.range(0.0f, 360.0f), 0.0f);
    switch (i % 3) {
      case 0:
        o->addComponent<engine::SphereCollider>()->radius = rng.range(0.3f, 1.5f);
        break;
      case 1:
        o->addComponent<engine::BoxCollider>()->size =
            Vec3(rng.range(0.5f, 3.0f), rng.range(0.5f, 3.0f), rng.range(0.5f, 3.0f));
        break;
      default:
        o->addComponent<engine::CapsuleCollider>()->radius = rng.range(0.3f, 1.0f);
        break;
    }
  }
  struct Ray {
    Vec3 o, d;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 1024; ++i) {
    Vec3 o(rng.range(-100.0f, 100.0f), 1.5f, rng.range(-100.0f, 100.0f));
    Vec3 d = engine::normalizedOrZero(Vec3(rng.range(-1.0f, 1.0f), rng.range(-0.1f, 0.05f), rng.range(-1.0f, 1.0f)));
    rays.push_back({o, d});
  }
  e.step(kDt);
  auto& physics = e.physics();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 1023];
    auto hit = physics.raycast(r.o, r.d, 150.0f);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(i, 1));
}
BENCHMARK(BM_EngineRaycastAmong500Colliders)->Unit(benchmark::kNanosecond);

// A ray cast after every one of 500 colliders moved through its transform (animals walking):
// the query first refreshes the moved colliders in the grid.
void BM_EngineRaycastAfter500CollidersMoved(benchmark::State& state) {
  engine::Engine e;
  engine::Random rng(5);
  std::vector<engine::SceneObject*> objects;
  for (int i = 0; i < 500; ++i) {
    auto* o = e.createObject("Collider");
    o->transform().localPosition = Vec3(rng.range(-100.0f, 100.0f), 1.0f, rng.range(-100.0f, 100.0f));
    o->addComponent<engine::SphereCollider>()->radius = rng.range(0.3f, 1.5f);
    objects.push_back(o);
  }
  e.step(kDt);
  auto& physics = e.physics();
  int frame = 0;
  for (auto _ : state) {
    const Vec3 step((frame++ / 60) % 2 ? -0.04f : 0.04f, 0, 0);  // to and fro, a second each way
    for (auto* o : objects) o->transform().setPosition(o->transform().localPosition + step);
    auto hit = physics.raycast(Vec3(-100, 1, static_cast<float>(frame % 200) - 100.0f), Vec3(1, 0, 0), 200.0f);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_EngineRaycastAfter500CollidersMoved)->Unit(benchmark::kMicrosecond);

void BM_EngineFindByName(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 1000; ++i) e.createObject("Tree " + std::to_string(i));
  e.createObject("GameManager");
  for (int i = 0; i < 1000; ++i) e.createObject("Rock " + std::to_string(i));
  for (auto _ : state) benchmark::DoNotOptimize(e.find("GameManager"));
}
BENCHMARK(BM_EngineFindByName)->Unit(benchmark::kNanosecond);

// Creating and tagging N objects of one name, then destroying them all in one frame: the index
// upkeep must stay constant per object, so the time per object at 40,000 is near that at 5,000.
void BM_EngineCreateAndTagObjects(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::Engine e;
    for (int i = 0; i < n; ++i) e.createObject("Deer")->setTag("Stag");
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineCreateAndTagObjects)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_EngineDestroyObjectsOfOneName(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<engine::Engine> e;
  for (auto _ : state) {
    state.PauseTiming();
    e = std::make_unique<engine::Engine>();  // set-up and the last run's teardown go untimed
    auto* herd = e->createObject("Herd");
    for (int i = 0; i < n; ++i) e->createObject("Deer", i % 2 ? herd : nullptr)->setTag("Stag");
    const std::vector<engine::SceneObject*> deer = e->allNamed("Deer");
    state.ResumeTiming();
    for (engine::SceneObject* o : deer) e->destroy(o);
    e->step(kDt);
  }
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineDestroyObjectsOfOneName)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
