// Presses of the mouse and fingers on the scene's UI: a button shows pressed while held and
// clicks when released over it, a toggle flips on release, a slider follows the pointer. A
// full-screen ad comes first: its close or skip control, and every other press it swallows.
// Presses are found in the layout the last UI list was drawn from, and the ad as last laid out.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/scene_object.h"
#include "presentation/render_list.h"
#include "presentation/ui_layout.h"

namespace engine {
class Engine;
}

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
  /// True when the UI took the press (it is then no game touch). `layout` is where the widgets
  /// were last drawn, `ad` the full-screen ad as last drawn, if one was up; its close or skip
  /// acts on `engine`'s ad services.
  bool handle(const UiPress& press, const UiLayout& layout, const Overlays::FullScreen* ad = nullptr,
              engine::Engine* engine = nullptr);

 private:
  struct Held {
    int pointer;
    engine::WeakRef<engine::SceneObject> object;
  };
  std::vector<Held> held_;
};

}  // namespace presentation
