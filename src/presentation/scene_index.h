// What a picture is made from, found in the scenes by one walk and kept while their shape stays
// the same (Engine::structureVersion). A frame reads only these lists: it never meets the objects
// that draw nothing (colliders, waypoints, empty groups), which in a crowd are most of them, and
// the pointers it follows sit in arrays rather than spread over the objects' components.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Animation;
class Camera;
class Engine;
class ModelRenderer;
struct RectLayout;
class River;
class SceneObject;
class Terrain;
}  // namespace engine

namespace kit {
class ActionCamera;
class Bullet;
class GunHolder;
class SceneLoader;
}  // namespace kit

namespace presentation {

class SceneIndex {
 public:
  /// An object with model renderers, with what lies above it.
  struct Drawn {
    const engine::SceneObject* object;
    /// Its renderers are renderers[first, end): the first enabled one draws.
    uint32_t first, end;
    const engine::Animation* animation;       // the nearest on the object or above it
    const engine::SceneObject* cameraObject;  // the nearest object above with a camera
  };
  /// An object with a RectLayout, parents before children.
  struct Laid {
    engine::SceneObject* object;
    const engine::RectLayout* layout;
    int parent;  // the entry of the nearest laid-out object above, -1 for the screen
    int depth;   // laid-out objects above it
  };

  /// Walks the loaded scenes again if their shape changed since the last call (or the engine is
  /// another); true when it did. Every list is in the scenes' order, active objects or not: a
  /// frame checks activity and enabled flags itself.
  bool refresh(engine::Engine& engine);

  std::vector<Drawn> drawn;
  std::vector<const engine::ModelRenderer*> renderers;
  std::vector<Laid> laid;
  std::vector<const engine::Camera*> cameras;
  std::vector<const engine::Terrain*> terrains;
  std::vector<const engine::River*> rivers;
  std::vector<const kit::Bullet*> bullets;
  std::vector<const kit::GunHolder*> holders;
  std::vector<const kit::ActionCamera*> actionCameras;
  std::vector<const kit::SceneLoader*> loaders;

 private:
  const engine::Engine* engine_ = nullptr;
  uint64_t version_ = 0;
};

}  // namespace presentation
