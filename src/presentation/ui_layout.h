// Where the scene's UI widgets sit on the window this frame: RectLayout rectangles (reference
// pixels of a 1920 x 1080 screen) turned into window pixels, origin at the bottom left, in the
// order they are drawn (parents before children, so later entries lie on top). The UI list is
// drawn from it and presses are found in it, so what is drawn is what is pressed.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/scene_object.h"
#include "presentation/ui_list.h"

namespace engine {
class Engine;
}  // namespace engine

namespace presentation {

struct PlacedWidget {
  engine::SceneObject* object = nullptr;
  /// Watches `object`: a press between a scene load and the next layout finds nothing gone.
  engine::WeakRef<engine::SceneObject> watch;
  UiRect rect;
  /// Nesting below the nearest layout-less ancestor (0 for a canvas root).
  int depth = 0;
};

class UiLayout {
 public:
  /// Lay out every active object with a RectLayout for a window of w x h pixels.
  void compute(engine::Engine& engine, int width, int height);
  const std::vector<PlacedWidget>& widgets() const { return widgets_; }
  /// Window pixels per reference pixel.
  float scale() const { return scale_; }
  /// The window's size in pixels.
  glm::vec2 size() const { return size_; }

  /// The topmost usable control (button, toggle or slider) under a window point, or nullptr;
  /// widgets destroyed since the layout was computed are passed over.
  const PlacedWidget* controlAt(glm::vec2 point) const;
  /// Where `object` was placed, or nullptr.
  const PlacedWidget* find(const engine::SceneObject* object) const;

 private:
  void visit(engine::SceneObject* o, const UiRect& parent, int depth);
  std::vector<PlacedWidget> widgets_;
  float scale_ = 1.0f;
  glm::vec2 size_{0.0f};
};

}  // namespace presentation
