// The bar over a hunt watched again: what it is, its speed and how far it has played, with the
// controls to slow it, speed it up and leave. Drawn over everything, at the top of the window.
#pragma once

#include <glm/glm.hpp>

#include "backends/gl/ui_painter.h"

namespace backends {

/// What the bar shows.
struct WatchBar {
  /// Replay speed: 2 is twice as fast.
  double speed = 1.0;
  /// Share of the recording played, 0..1.
  float progress = 0.0f;
};

/// A control of the bar.
enum class WatchControl { None, Slower, Faster, Leave };

class WatchBarView {
 public:
  /// Draws `bar` on a `width` × `height` window at `scale` window pixels per reference pixel.
  void draw(const WatchBar& bar, UiPainter& p, float width, float height, float scale);
  /// Hides the bar (its controls take no presses).
  void hide() { shown_ = false; }
  /// The control under a window point (origin bottom left) as last drawn.
  WatchControl controlAt(glm::vec2 point) const;

 private:
  bool shown_ = false;
  UiRect slower_{}, faster_{}, leave_{};
};

}  // namespace backends
