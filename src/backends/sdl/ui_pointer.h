// Presses of the mouse and fingers on the scene's UI: a button shows pressed while held and
// clicks when released over it, a toggle flips on release, a slider follows the pointer. The ad
// overlays' close and skip controls come first, and a full-screen ad takes every press.
#pragma once

#include <vector>

#include "backends/sdl/window.h"
#include "platform/engine/scene_object.h"

namespace engine {
class Engine;
}

namespace backends {

class GlRenderer;

class UiPointer {
 public:
  /// True when the UI took the event (it is then no game touch).
  bool handle(const PointerEvent& e, GlRenderer& renderer, engine::Engine& engine);

 private:
  struct Held {
    int pointer;
    engine::WeakRef<engine::SceneObject> object;
  };
  std::vector<Held> held_;
};

}  // namespace backends
