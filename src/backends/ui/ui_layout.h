// Where the scene's UI widgets sit on the window this frame: RectLayout rectangles (reference
// pixels of a 1920 x 1080 screen) turned into window pixels, origin at the bottom left, in the
// order they are drawn (parents before children, so later entries lie on top).
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace backends {

struct UiRect {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct PlacedWidget {
  engine::SceneObject* object = nullptr;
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

  /// The topmost usable control (button, toggle or slider) under a window point, or nullptr.
  const PlacedWidget* controlAt(glm::vec2 point) const;

 private:
  void visit(engine::SceneObject* o, const UiRect& parent, int depth);
  std::vector<PlacedWidget> widgets_;
  float scale_ = 1.0f;
  glm::vec2 size_{0.0f};
};

}  // namespace backends
