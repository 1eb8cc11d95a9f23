/*
 * Sorts the components of the loaded scenes into flat lists, so that later readers need not walk
 * the object tree. SceneIndex::refresh compares the engine and its structure version with the last
 * ones seen; on a difference it empties the lists and sends Walk down from each root. Walk files
 * an object's components first and then its children, passing down what lies above them. The lists
 * hold bare pointers and indices into one another, so they are cleared and rebuilt together, and
 * refresh must run before they are read.
 */
#include "presentation/scene_index.h"

#include "platform/engine/river.h"
#include "platform/engine/script.h"
#include "platform/kit/action_camera.h"
#include "platform/kit/bullet.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/scene_loader.h"

namespace presentation {

namespace {

// One walk down the scenes, filing each component the index lists by its class (compared by the
// registry entry rather than by casts).
struct Walk {
  SceneIndex& out;
  const engine::ClassInfo* model = &engine::ModelRenderer::staticClass();
  const engine::ClassInfo* animation = &engine::Animation::staticClass();
  const engine::ClassInfo* camera = &engine::Camera::staticClass();
  const engine::ClassInfo* layout = &engine::RectLayout::staticClass();
  const engine::ClassInfo* terrain = &engine::Terrain::staticClass();
  const engine::ClassInfo* river = &engine::River::staticClass();
  const engine::ClassInfo* bullet = &kit::Bullet::staticClass();
  const engine::ClassInfo* holder = &kit::GunHolder::staticClass();
  const engine::ClassInfo* action = &kit::ActionCamera::staticClass();
  const engine::ClassInfo* loader = &kit::SceneLoader::staticClass();

  template <class T>
  static const T* as(const engine::ComponentPtr& c) {
    // Unchecked: valid only once the component's class entry has been matched to T's.
    return static_cast<const T*>(c.get());
  }

  // The arguments after `o` are copies, so what an object changes reaches its descendants but not
  // its siblings.
  void visit(engine::SceneObject* o, const engine::Animation* above, const engine::SceneObject* cameraObject,
             int laidParent, int depth) {
    // The object's renderers are pushed before any child is visited, which keeps them in one
    // unbroken run.
    const auto first = static_cast<uint32_t>(out.renderers.size());
    bool hasCamera = false;
    const engine::RectLayout* laidOut = nullptr;
    for (const auto& c : o->components()) {
      if (c->destroyed_) continue;
      const engine::ClassInfo* is = &c->classInfo();
      if (is == model) {
        out.renderers.push_back(as<engine::ModelRenderer>(c));
      } else if (is == animation) {
        // Replaces the inherited animation; with several on one object the last one counts, even
        // for renderers listed before it.
        above = as<engine::Animation>(c);
      } else if (is == camera) {
        hasCamera = true;
        out.cameras.push_back(as<engine::Camera>(c));
      } else if (is == layout) {
        if (!laidOut) laidOut = as<engine::RectLayout>(c);
      } else if (is == terrain) {
        out.terrains.push_back(as<engine::Terrain>(c));
      } else if (is == river) {
        out.rivers.push_back(as<engine::River>(c));
      } else if (is == bullet) {
        out.bullets.push_back(as<kit::Bullet>(c));
      } else if (is == holder) {
        out.holders.push_back(as<kit::GunHolder>(c));
      } else if (is == action) {
        out.actionCameras.push_back(as<kit::ActionCamera>(c));
      } else if (is == loader) {
        out.loaders.push_back(as<kit::SceneLoader>(c));
      }
    }
    const auto end = static_cast<uint32_t>(out.renderers.size());
    // Filed before the object's own camera is taken over below, so `cameraObject` is strictly
    // above it.
    if (end > first) out.drawn.push_back({o, first, end, above, cameraObject});
    if (laidOut) {
      out.laid.push_back({o, laidOut, laidParent, depth});
      // Children name this entry by index, which stays good when the vector grows. A root with a
      // layout gets parent -1 and depth 0; a laid-out child of it gets depth 1.
      laidParent = static_cast<int>(out.laid.size()) - 1;
      ++depth;
    }
    if (hasCamera) cameraObject = o;
    for (engine::SceneObject* ch : o->children()) visit(ch, above, cameraObject, laidParent, depth);
  }
};

}  // namespace

bool SceneIndex::refresh(engine::Engine& engine) {
  // The version alone would not do, since two engines may have the same count.
  if (engine_ == &engine && version_ == engine.structureVersion()) return false;
  engine_ = &engine;
  version_ = engine.structureVersion();
  drawn.clear(), renderers.clear(), laid.clear();
  cameras.clear(), terrains.clear(), rivers.clear(), bullets.clear();
  holders.clear(), actionCameras.clear(), loaders.clear();
  Walk walk{*this};
  for (engine::SceneObject* r : engine.roots()) walk.visit(r, nullptr, nullptr, -1, 0);
  return true;
}

}  // namespace presentation
