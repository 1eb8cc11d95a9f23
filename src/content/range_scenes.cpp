#include "content/range_scenes.h"

#include <string>

#include "content/level_data.h"
#include "platform/engine/script.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/rifle.h"

namespace wildpath::content {

namespace {

constexpr const char* kGround[] = {"stag", "bear", "wolf", "boar", "hippo", "rhino", "crocodile", "lion"};
constexpr const char* kBirds[] = {"eagle", "owl", "duck", "pigeon", "crow"};

void buildRange(engine::Engine& e, const std::string& species, float distance, bool bird) {
  e.renderSettings() = engine::RenderSettings{};
  engine::SceneObject* ground = e.createObject("Terrain");
  // Reaching well past the animals, so that the ground, not the sky, lies behind them.
  ground->transform().localPosition = engine::Vec3(-400.0f, 0.0f, -20.0f);
  ground->addComponent<engine::Terrain>()->generate(33, engine::Vec2(800.0f, 1200.0f),
                                                    [](float, float) { return 0.0f; });
  if (!species.empty()) {
    engine::SceneObject* o = e.createObject(species);
    // Animals side on under the aim point. A bird flies low away from the hunter, its wings
    // across the view, a little right of and under the reticle's lines so that they hide none of it.
    o->transform().localPosition = engine::Vec3(bird ? distance * 0.008f : 0.0f, bird ? 0.8f : 0.0f, distance);
    o->transform().localRotation = engine::yawPitch(bird ? 0.0f : 90.0f, 0.0f);
    o->addComponent<engine::ModelRenderer>()->model = species;
    auto* anim = o->addComponent<engine::Animation>();
    // A bird glides, its wings spread, so that the picture shows their whole span.
    anim->addClip(bird ? "glide" : "idle", 1.0f, true);
    anim->play(bird ? "glide" : "idle");
  }
  // The hunter's eye with the store's first rifle at its closest zoom, held still (no sway).
  engine::SceneObject* eye = e.createObject("Main Camera");
  eye->transform().localPosition = engine::Vec3(0.0f, 1.6f, 0.0f);
  eye->addComponent<engine::Camera>()->fieldOfView = 60.0f;
  engine::SceneObject* held = e.createObject("Rifle", eye);
  auto* rifle = held->addComponent<kit::Rifle>();
  rifle->zoomFOVs = loadRifles().front().zoomFOVs;
  rifle->zoomed = true;
  rifle->zoomLevel = static_cast<int>(rifle->zoomFOVs.size()) - 1;
  eye->addComponent<kit::GunHolder>();
}

}  // namespace

void registerRangeScenes(engine::Engine& engine) {
  int index = 100;
  engine.scenes().add("Range_empty", index++, [](engine::Engine& e) { buildRange(e, "", 0.0f, false); });
  auto add = [&](const std::string& species, bool bird) {
    for (int distance : {50, 150, 250})
      engine.scenes().add(
          "Range_" + species + "_" + std::to_string(distance), index++,
          [species, distance, bird](engine::Engine& e) { buildRange(e, species, static_cast<float>(distance), bird); });
  };
  for (const char* species : kGround) add(species, false);
  for (const char* species : kBirds) add(species, true);
}

}  // namespace wildpath::content
