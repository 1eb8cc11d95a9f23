/*
 * Holds a scene's objects and the catalogue of scenes to build, and checks a scene for operations
 * that will be called by name. Catalogue lookups take the first match, so an earlier entry hides a
 * later one with the same name or index.
 */
#include "platform/engine/scene.h"

#include "platform/engine/registry.h"
#include "platform/engine/scene_object.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::roots() const {
  // These pointers are borrowed; the scene keeps ownership.
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->parent() && !o->isTemplate() && !o->isDestroyed()) out.push_back(o.get());
  return out;
}

void SceneCatalog::requireOperations(std::string object, std::string caller, std::vector<std::string> operations) {
  requirements_.push_back({std::move(object), std::move(caller), std::move(operations)});
}

std::string unansweredCalls(const Scene& scene, const std::vector<SceneCatalog::Requirement>& requirements) {
  std::string out;
  for (const SceneCatalog::Requirement& r : requirements)
    for (const auto& o : scene.objects()) {
      // An object that is absent raises no complaint, while several of the same name are each
      // checked.
      if (o->isTemplate() || o->name() != r.object) continue;
      for (const std::string& op : r.operations) {
        bool answered = false;
        // One component having the operation is enough; only its name is compared, not its
        // argument.
        for (const auto& c : o->components()) answered = answered || c->classInfo().findOperation(op);
        if (answered) continue;
        if (!out.empty()) out += "\n";
        out += o->path() + ": " + r.caller + " calls " + op + " on no component";
      }
    }
  return out;
}

void SceneCatalog::add(std::string name, int buildIndex, Builder builder) {
  // Growing the vector can move its entries, so a pointer from find must not be kept across an
  // add.
  entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

void SceneCatalog::alias(std::string name, std::string target) {
  aliases_.emplace_back(std::move(name), std::move(target));
}

const SceneCatalog::Entry* SceneCatalog::find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  // Aliases come after real names and resolve one step only: an alias of an alias finds nothing.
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
