// Frame cost of the wildlife: ground animals walking their waypoint loops on the navigation grid
// (terrain snap, distance checks, clips, idles) and birds idling, walking and flying their points,
// all through the engine's real frame. Run a Release build:
//   wildpath_bench --benchmark_filter=Wildlife
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/script.h"
#include "state/prefs_keys.h"
#include "wildlife/move_to_point.h"
#include "wildlife/moveto_way_point.h"

namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kWorld = 2000.0f;
const char* const kAnimalTags[] = {"Stag", "Bear", "Wolf", "Boar", "Hippo", "Rhino", "Crocodile", "Lion"};
const char* const kBirdTags[] = {"Eagle", "Owl", "Duck", "Pigeon", "Crow"};

struct Wild {
  engine::Engine engine{7};
  float birdRange;

  Wild(int animals, int birds, float birdRange = 25.0f) : birdRange(birdRange) {
    engine.prefs().setInt(wildpath::keys::Sound, 1);
    auto* ground = engine.createObject("Terrain");
    ground->transform().setPosition(Vec3(-kWorld / 2, 0, -kWorld / 2));
    ground->addComponent<engine::Terrain>()->generate(257, engine::Vec2(kWorld, kWorld), [](float x, float z) {
      return 4.0f * std::sin(x * 0.01f) * std::cos(z * 0.013f);
    });
    auto* player = engine.createObject("Player");
    player->setTag("Player");
    engine.navigation().rebuild();

    // Spread over a square whose area grows with the count, so the density stays the same.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(animals + birds))));
    const float spacing = 12.0f;
    int slot = 0;
    auto place = [&] {
      const int i = slot++;
      const int column = i % side - side / 2, row = i / side - side / 2;
      return Vec3(column * spacing, 0, row * spacing);
    };
    for (int i = 0; i < animals; ++i) addAnimal(kAnimalTags[i % 8], place());
    for (int i = 0; i < birds; ++i) addBird(kBirdTags[i % 5], place(), i);
    // Player in the middle: the creatures near it run or fly, the rest walk, idle and roam.
    player->transform().setPosition(Vec3(0, 2, 0));
  }

  std::vector<engine::SceneObject*> loop(Vec3 at, float r, float y) {
    std::vector<engine::SceneObject*> points;
    for (Vec3 d : {Vec3(r, 0, 0), Vec3(0, 0, r), Vec3(-r, 0, 0), Vec3(0, 0, -r)}) {
      auto* p = engine.createObject("Point");
      p->transform().setPosition(at + d + Vec3(0, y, 0));
      points.push_back(p);
    }
    return points;
  }

  void addAnimal(const char* tag, Vec3 at) {
    auto* o = engine.createObject(tag);
    o->setTag(tag);
    o->transform().setPosition(at);
    auto* agent = o->addComponent<engine::NavMeshAgent>();
    agent->speed = 1.5f;
    agent->stoppingDistance = 1.0f;
    auto* anim = o->addComponent<engine::Animation>();
    const auto* s = wildpath::MovetoWayPoint::speciesOf(tag);
    for (const char* clip : {s->walk, s->run, s->idle}) anim->addClip(clip);
    o->addComponent<engine::AudioSource>();
    auto* m = o->addComponent<wildpath::MovetoWayPoint>();
    m->wayPoints = loop(at, 5.0f, 0.0f);
    m->attackDistance = 30.0f;
    m->AnimalRoar = engine::makeClip("roar", 2.0f);
  }

  void addBird(const char* tag, Vec3 at, int i) {
    auto* o = engine.createObject(tag);
    o->setTag(tag);
    o->transform().setPosition(at + Vec3(0, 1, 0));
    auto* anim = o->addComponent<engine::Animation>();
    const bool raptor = i % 5 < 2;
    for (const char* clip :
         {raptor ? "idleFloor1" : "idle1", raptor ? "idleFloor2" : "idle2", raptor ? "idleFloor3" : "idle3", "walk",
          raptor       ? "flyPrey"
          : i % 5 == 2 ? "swim"
                       : "fly"})
      anim->addClip(clip);
    auto* m = o->addComponent<wildpath::moveToPoint>();
    m->FlyPoint = loop(at, 6.0f, 8.0f);
    if (i % 3 == 1) m->WalkPoint = loop(at, 2.0f, 1.0f);
    m->Range = birdRange;
    m->MoveSpeed = 2.0f;
    // A third of them idle, a third walk, a third fly.
    m->isIdle = i % 3 == 0;
    m->isWalk = i % 3 == 1;
    m->isFly = i % 3 == 2;
  }
};

void run(benchmark::State& state, int animals, int birds, float birdRange = 25.0f) {
  auto wild = std::make_unique<Wild>(animals, birds, birdRange);
  // Settle first: paths planned, idles under way.
  for (int i = 0; i < 600; ++i) wild->engine.step(kDt);
  for (auto _ : state) wild->engine.step(kDt);
  const double creatures = animals + birds;
  state.counters["creatures"] = creatures;
  // Seconds per creature and frame (shown with an SI prefix: 150n is 150 ns).
  state.counters["per_creature"] =
      benchmark::Counter(creatures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The frame the game must afford: 1,000 of each.
void BM_WildlifeFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  run(state, n, n);
}
BENCHMARK(BM_WildlifeFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WildlifeGroundAnimals(benchmark::State& state) { run(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_WildlifeGroundAnimals)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WildlifeBirds(benchmark::State& state) { run(state, 0, static_cast<int>(state.range(0))); }
BENCHMARK(BM_WildlifeBirds)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The worst case for birds: every one scared, so every one starts a one-frame sequence each frame.
void BM_WildlifeBirdsAllScared(benchmark::State& state) { run(state, 0, static_cast<int>(state.range(0)), 1e6f); }
BENCHMARK(BM_WildlifeBirdsAllScared)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
