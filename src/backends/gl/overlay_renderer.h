// What lies over the world and the scene's UI: the scope, the bullet view's frame, the loading
// screen when the scene has none of its own, the ad network's banners and full-screen ads with
// their close and skip controls (all laid out by the presentation layer), and the F3 figures.
#pragma once

#include <glm/glm.hpp>

#include "backends/gl/ui_painter.h"
#include "presentation/render_list.h"
#include "presentation/ui_list.h"

namespace backends {

struct FrameFigures {
  float frameMs = 0.0f;
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;
};

class OverlayRenderer {
 public:
  /// Before the scene's UI: the scope and the bullet view (the HUD stays readable over them).
  /// `sceneCrosshair`: the scene draws its own crosshair, so none is added here.
  void drawUnderUi(const presentation::RenderList& list, UiPainter& p, float scale, bool sceneCrosshair);
  /// After the scene's UI: loading, ads, figures.
  void drawOverUi(const presentation::RenderList& list, UiPainter& p, float scale, const FrameFigures* figures);
};

}  // namespace backends
