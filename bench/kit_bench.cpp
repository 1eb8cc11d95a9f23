// The weapon kit's frame cost: bullets in flight, each ray casting its step against the scene's
// colliders. Run on a Release build: wildpath_bench --benchmark_filter=Kit
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/script.h"
#include "platform/kit/bullet.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The hunting ground: targets on and above a 600 x 600 field.
constexpr float kField = 600.0f;

engine::Vec3 randomPoint(engine::Random& r, float top) {
  return {r.range(0.0f, kField), r.range(0.0f, top), r.range(0.0f, kField)};
}

// Put a bullet at a random point of the field, flying level-ish in a random direction.
void aim(engine::Random& r, kit::Bullet& b) {
  b.transform().setPosition(randomPoint(r, 20.0f));
  const engine::Vec3 dir =
      engine::normalizedOrZero({r.range(-1.0f, 1.0f), r.range(-0.05f, 0.05f), r.range(-1.0f, 1.0f)});
  b.velocity = dir * 500.0f;
  b.startPoint = b.transform().position();
  b.life = 0.0f;
}

kit::Bullet* launch(engine::Engine& e) {
  auto* b = e.createObject("Bullet")->addComponent<kit::Bullet>();
  b->maxLife = 1e9f;
  aim(e.random(), *b);
  return b;
}

void BM_KitBulletsAmongColliders(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  const int colliders = static_cast<int>(state.range(1));
  engine::Engine e(7);
  for (int i = 0; i < colliders; ++i) {
    auto* o = e.createObject("Target");
    o->transform().localPosition = randomPoint(e.random(), 6.0f);
    o->addComponent<engine::SphereCollider>()->radius = e.random().range(0.3f, 1.5f);
  }
  std::vector<engine::WeakRef<kit::Bullet>> flying;
  flying.reserve(bullets);
  for (int i = 0; i < bullets; ++i) flying.emplace_back(launch(e));
  e.step(kFrame);  // starts

  for (auto _ : state) {
    e.step(kFrame);
    // Keep the count in flight: a bullet that left the field starts again, one that struck
    // something (and is gone) is replaced.
    state.PauseTiming();
    for (auto& ref : flying) {
      kit::Bullet* b = ref.get();
      if (!b) {
        ref = engine::WeakRef<kit::Bullet>(launch(e));
        continue;
      }
      const engine::Vec3 p = b->transform().position();
      if (p.x < 0 || p.z < 0 || p.x > kField || p.z > kField || p.y < -5 || p.y > 40) aim(e.random(), *b);
    }
    state.ResumeTiming();
  }
  state.counters["bullets"] = bullets;
  state.counters["colliders"] = colliders;
  state.counters["live"] = static_cast<double>(e.findObjectsOfType<kit::Bullet>().size());
}
BENCHMARK(BM_KitBulletsAmongColliders)
    ->Args({100, 500})
    ->Args({10, 500})
    ->Args({100, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
