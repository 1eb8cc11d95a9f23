// Draws the frame's UI list: panels and images, buttons with their pressed and disabled looks,
// toggles, sliders, a focus frame and text, where the presentation layer laid them out.
#pragma once

#include "backends/gl/ui_painter.h"
#include "presentation/ui_list.h"

namespace backends {

class UiRenderer {
 public:
  void draw(const presentation::UiList& list, UiPainter& painter);
};

}  // namespace backends
