/*
 * Loads a level through the real engine, fills it with copies of its own creatures and measures
 * how long the presenter takes to build its list. Scene, creatures and models must all be in place
 * before the warm-up, so that the timed frames meet a settled load. Each frame steps the engine
 * first and then builds from the state it left.
 */
#include "app/tools/render_bench.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/model_pack_file.h"
#include "content/catalog.h"
#include "content/data_file.h"
#include "platform/engine/script.h"
#include "presentation/presenter.h"
#include "state/prefs_keys.h"
#include "wildlife/damage_manager.h"

namespace wildpath {

std::string runRenderBench(int creatures) {
  constexpr float kFrame = 1.0f / 60.0f;
  constexpr int kWarmUp = 30, kTimed = 300;
  engine::Engine engine(1);
  content::registerGame(engine);
  engine.prefs().setInt(keys::LevelNumber, 10);
  engine.loadSceneNow("GamePlayAnimals");
  engine.runStarts();
  if (engine::SceneObject* start = engine.findPath("Canvas/HUD/Objective/Start"))
    if (auto* button = start->getComponent<engine::Button>()) button->click();

  // The level's own creatures, then copies of them a few metres aside, ring after ring.
  std::vector<engine::SceneObject*> originals;
  // Collected once, before any copying, so copies are never copied in turn.
  for (DamageManager* d : engine.findObjectsOfType<DamageManager>()) originals.push_back(&d->object());
  // A level that already holds enough creatures gets no copies, and the result then reports its
  // own number.
  int count = static_cast<int>(originals.size());
  for (int ring = 1; count < creatures && !originals.empty(); ++ring)
    for (size_t i = 0; i < originals.size() && count < creatures; ++i, ++count) {
      engine::SceneObject* o = originals[i];
      // The golden angle in radians, so successive copies spread round the circle; the radius is 3
      // m for each ring.
      float a = 2.399963f * static_cast<float>(count);
      engine::Vec3 aside(std::cos(a) * 3.0f * ring, 0.0f, std::sin(a) * 3.0f * ring);
      engine.instantiate(*o, o->transform().position() + aside, o->transform().rotation(), o->parent());
    }

  presentation::Presenter presenter;
  // The models posed from their clips, as the window draws them (none if the pack is not made).
  size_t models = 0;
  try {
    auto pack = readModelPackFile(content::modelPackPath());
    models = pack->models().size();
    presenter.setModels(pack);
  } catch (const presentation::ModelPackError&) {
  }
  for (int i = 0; i < kWarmUp; ++i) {
    engine.step(kFrame);
    presenter.build(engine, 1280, 720, kFrame);
  }
  double ns = 0.0;
  for (int i = 0; i < kTimed; ++i) {
    // Stepped before the clock is read, so only the build is timed.
    engine.step(kFrame);
    auto begin = std::chrono::steady_clock::now();
    presenter.build(engine, 1280, 720, kFrame);
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
  }
  char line[200];
  std::snprintf(line, sizeof line, "render creatures=%d ns_per_creature=%.1f instances=%d models=%zu", count,
                count > 0 ? ns / kTimed / count : 0.0, presenter.list().instanceCount(), models);
  return line;
}

}  // namespace wildpath
