// Presses of the mouse and fingers on the scene's UI: a button shows pressed while held and
// clicks when released over it, a toggle flips on release, a slider follows the pointer. The ad
// overlays' close and skip controls come first, and a full-screen ad takes every press. Presses
// are found in the layout the last UI list was drawn from.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/scene_object.h"
#include "presentation/ui_layout.h"

namespace presentation {

/// A pointer going down, moving or coming up (window pixels, bottom-left origin).
struct UiPress {
  enum class Kind { Down, Move, Up } kind = Kind::Down;
  glm::vec2 position{0.0f};
  /// 0 for the mouse, 1 + n for finger n.
  int pointer = 0;
};

class UiPointer {
 public:
  /// The overlays' share of a press (ad close and skip): true when they took it.
  using OverlayClick = std::function<bool(glm::vec2)>;
  /// True when the UI took the press (it is then no game touch). `layout` is where the widgets
  /// were last drawn.
  bool handle(const UiPress& press, const UiLayout& layout, const OverlayClick& overlays = {});

 private:
  struct Held {
    int pointer;
    engine::WeakRef<engine::SceneObject> object;
  };
  std::vector<Held> held_;
};

}  // namespace presentation
