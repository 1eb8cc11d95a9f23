// The renderer (OpenGL 3.3 core on the desktop, written to the OpenGL ES 3.0 / WebGL 2 subset):
// the world, the UI and the overlays, all from the presentation layer's render list. Call
// from the thread that owns the GL context, after the scripts' frame.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "backends/gl/watch_bar.h"
#include "presentation/render_list.h"
#include "presentation/text_layout.h"

namespace backends {

struct RenderFrame {
  int width = 1280, height = 720;
  /// Show the frame time and draw calls (F3).
  bool showFigures = false;
  /// Measured time of the last frame, for the figures.
  float frameMs = 0.0f;
  /// A recorded hunt is being watched: its bar goes over everything.
  std::optional<WatchBar> watch;
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Bake the TrueType file at `fontPath` (needs no GL, so it may come before the context); false
  /// with the reason when it cannot be read, and then text is not drawn.
  bool loadFont(const std::string& fontPath, std::string& error);
  /// Needs a current GL context, and the font loaded first if there is one. `shadowSize` is the
  /// side of the sun's shadow map in texels (0: no shadows). Builds the UI's shaders; the world's
  /// wait for the first frame with a world.
  bool init(int shadowSize, std::string& error);
  /// Why the world's shaders could not be built (then no world is drawn), once; else "".
  std::string takeWorldError();
  /// Draw the list's world (with its shadow map's size, at its share of the window's size; the UI
  /// always gets every pixel), then the list's UI and the overlays over it.
  void render(const presentation::RenderList& list, const RenderFrame& frame);
  /// The font's metrics, for laying out the text this renderer draws (empty without a font).
  const presentation::TextMetrics& textMetrics() const;
  /// The next list comes from another presenter (a hunt watched, or the game again after it).
  void changePresenter();
  /// The watch bar's control under a window point, as last drawn.
  WatchControl watchControl(glm::vec2 point) const;
  /// Figures of the last frame drawn: draw calls, triangles and model instances.
  int lastDrawCalls() const;
  int lastTriangles() const;
  int lastInstances() const;
  /// Write the frame just drawn (the back buffer) to a PNG.
  bool writePng(const std::string& path, int width, int height, std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backends
