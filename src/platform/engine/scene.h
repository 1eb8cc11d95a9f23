// Scenes: the objects a scene owns, and the catalogue of scenes the game can load.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

/// How a scene owns its objects: their memory goes back to the engine's pool of objects.
struct ObjectDelete {
  void operator()(SceneObject* o) const;
};
using ObjectPtr = std::unique_ptr<SceneObject, ObjectDelete>;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  /// Objects without a parent, in creation order (templates excluded).
  std::vector<SceneObject*> roots() const;
  /// Every object the scene owns, templates included.
  const std::vector<ObjectPtr>& objects() const { return objects_; }

  std::vector<ObjectPtr> objects_;
  /// False while the scene is being built: no lifecycle runs until it goes live.
  bool live = false;

 private:
  std::string name_;
  int buildIndex_;
};

/// Thrown by a scene builder when its data is unusable; the load is abandoned, nothing half-built stays.
struct SceneBuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The scenes in the build, by name and build index. A builder fills a fresh scene with objects.
class SceneCatalog {
 public:
  using Builder = std::function<void(Engine&)>;

  void add(std::string name, int buildIndex, Builder builder);
  /// Another name that loads an existing scene ("Main" for the main menu).
  void alias(std::string name, std::string target);

  struct Entry {
    std::string name;
    int buildIndex;
    Builder builder;
  };
  /// The entry for a name (aliases resolved) or a build index, or nullptr.
  const Entry* find(std::string_view name) const;
  const Entry* find(int buildIndex) const;
  const std::vector<Entry>& entries() const { return entries_; }

  /// Operations that something outside the scenes calls by name on an object (the window's
  /// controls on "Player"): a scene with an object of that name is built only when its components
  /// answer every one (Engine::loadSceneNow), so a name nothing answers fails the build, not the call.
  struct Requirement {
    std::string object;  ///< the object's name
    std::string caller;  ///< who calls, for the log ("callOnPlayer")
    std::vector<std::string> operations;
  };
  void requireOperations(std::string object, std::string caller, std::vector<std::string> operations);
  const std::vector<Requirement>& requirements() const { return requirements_; }

 private:
  std::vector<Entry> entries_;
  std::vector<Requirement> requirements_;
  std::vector<std::pair<std::string, std::string>> aliases_;
};

/// Every required operation that no component of a scene's object of that name answers, as
/// "path: caller calls operation on no component", one to a line; empty when all are answered.
std::string unansweredCalls(const Scene& scene, const std::vector<SceneCatalog::Requirement>& requirements);

}  // namespace engine
