/*
 * Lists a scene's parentless objects and looks up catalogue entries by name, alias or build index.
 */
#include "platform/engine/scene.h"

#include "platform/engine/scene_object.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->parent() && !o->isTemplate() && !o->isDestroyed()) out.push_back(o.get());
  return out;
}

void SceneCatalog::add(std::string name, int buildIndex, Builder builder) {
  entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

void SceneCatalog::alias(std::string name, std::string target) {
  aliases_.emplace_back(std::move(name), std::move(target));
}

// Entry names win over aliases, and an alias resolves one step only, to an entry and not to
// another alias. One whose target has no entry is passed over. The pointer reaches into entries_,
// so rely on it only until the next add.
const SceneCatalog::Entry* SceneCatalog::find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  for (const auto& [a, target] : aliases_)
    if (a == name)
      for (const auto& e : entries_)
        if (e.name == target) return &e;
  return nullptr;
}

const SceneCatalog::Entry* SceneCatalog::find(int buildIndex) const {
  for (const auto& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

}  // namespace engine
