// Presses of the mouse and fingers on the scene's UI: a button shows pressed while held and
// clicks when released over it, a toggle flips on release, a slider follows the pointer. The ad
// overlays' close and skip controls come first, and a full-screen ad takes every press.
#pragma once

#include <functional>
#include <vector>

#include "backends/ui/ui_layout.h"
#include "backends/window/window.h"
#include "platform/engine/scene_object.h"

namespace backends {

class UiPointer {
 public:
  /// The overlays' share of a press (ad close and skip): true when they took it.
  using OverlayClick = std::function<bool(glm::vec2)>;
  /// True when the UI took the event (it is then no game touch). `layout` is where the widgets
  /// were last drawn.
  bool handle(const PointerEvent& e, const UiLayout& layout, const OverlayClick& overlays = {});

 private:
  struct Held {
    int pointer;
    engine::WeakRef<engine::SceneObject> object;
  };
  std::vector<Held> held_;
};

}  // namespace backends
