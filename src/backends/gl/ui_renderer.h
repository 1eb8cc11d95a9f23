// Draws the scene's UI widgets where the layout put them: panels and images, buttons with their
// pressed and disabled looks, toggles, sliders and text.
#pragma once

#include "backends/gl/ui_painter.h"
#include "backends/ui/ui_layout.h"

namespace backends {

class UiRenderer {
 public:
  void draw(const UiLayout& layout, UiPainter& painter);
};

}  // namespace backends
