/*
 * Turns a render list into one finished frame, from back to front: the clear, the world, then
 * everything flat. The flat part goes through the one shared UiPainter, opened after the world and
 * flushed once at the end, so the order of the calls between is the stacking order. The parts
 * count their work into one DrawFigures, which is reset at the start of a frame and copied out at
 * its end for the getters. A font has to be loaded before init, which hands it to the painter, and
 * init has to succeed before the first render.
 */
#include "backends/gl/gl_renderer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "backends/font/font.h"
#include "backends/gl/gl_api.h"
#include "backends/gl/overlay_renderer.h"
#include "backends/gl/scaled_target.h"
#include "backends/gl/ui_painter.h"
#include "backends/gl/ui_renderer.h"
#include "backends/gl/watch_bar.h"
#include "backends/gl/world_renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace backends {

struct GlRenderer::Impl {
  DrawFigures figures;  // first: the parts below count into it
  Font font;
  UiPainter painter;
  UiRenderer ui;
  WorldRenderer world;
  OverlayRenderer overlays;
  WatchBarView watch;
  ScaledTarget target;
  int lastCalls = 0, lastTriangles = 0, lastInstances = 0;
  // Failed is final: a failed build is not tried again each frame, and the UI goes on being drawn
  // without a world.
  enum class World { NotBuilt, Ready, Failed } worldState = World::NotBuilt;
  int shadowSize = 0;
  std::string worldError;

  // The world's shaders are built at the first frame that shows a world rather than at the start:
  // the first frames (the splash, the menus) need only the UI's, and a browser's GPU process
  // compiles one shader at a time.
  bool worldReady() {
    if (worldState == World::NotBuilt) {
      // The target is set up only if the world was built, so worldError holds the reason from the
      // first step that failed.
      const bool built = world.init(shadowSize, figures, worldError) && target.init(figures, worldError);
      worldState = built ? World::Ready : World::Failed;
    }
    return worldState == World::Ready;
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::loadFont(const std::string& fontPath, std::string& error) { return impl_->font.load(fontPath, error); }

bool GlRenderer::init(int shadowSize, std::string& error) {
  std::string e;
  if (!impl_->painter.init(impl_->font, impl_->figures, e)) return error = "ui shader: " + e, false;
  impl_->shadowSize = shadowSize;
  return true;
}

// The exchange empties the stored reason, so a second call returns "".
std::string GlRenderer::takeWorldError() { return std::exchange(impl_->worldError, {}); }

void GlRenderer::render(const presentation::RenderList& list, const RenderFrame& f) {
  impl_->figures = {};
  glViewport(0, 0, f.width, f.height);
  // glClear obeys the scissor box, so a box left on would leave part of the old frame standing.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.08f, 0.1f, 0.08f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (list.hasCamera && impl_->worldReady()) {
    impl_->world.setShadowSize(list.shadowSize);
    // The share is held between a quarter and the full size: at 0.5 a 1280 × 720 window gets a 640
    // × 360 world. The lower bound of 1 keeps a tiny window from asking for an empty target.
    float scale = std::clamp(list.resolutionScale, 0.25f, 1.0f);
    int w = std::max(1, static_cast<int>(f.width * scale));
    int h = std::max(1, static_cast<int>(f.height * scale));
    // A 0 here, whether from a share of practically 1 or from begin, sends the world straight to
    // the window at full size.
    unsigned scaled = scale < 0.999f ? impl_->target.begin(w, h) : 0;
    if (scaled) {
      impl_->world.draw(list, scaled, w, h);
      impl_->target.finish(f.width, f.height);
    } else {
      impl_->world.draw(list, 0, f.width, f.height);
    }
  }

  const float scale = list.ui.scale;
  UiPainter& p = impl_->painter;
  p.begin(f.width, f.height);
  if (!list.hasCamera) {
    // Menus without a camera sit on a calm backdrop rather than black.
    p.gradient({{0, 0}, {float(f.width), float(f.height)}}, glm::vec4(0.1f, 0.16f, 0.1f, 1),
               glm::vec4(0.28f, 0.4f, 0.3f, 1));
  }
  impl_->overlays.drawUnderUi(list, p, scale, list.ui.crosshair);
  impl_->ui.draw(list.ui, p);
  int instances = list.hasCamera ? list.instanceCount() : 0;
  // The call count is the last frame's total, as this frame's is not complete before the flush;
  // the triangles are those counted so far in this frame.
  FrameFigures figures{f.frameMs, impl_->lastCalls, impl_->figures.triangles, instances};
  impl_->overlays.drawOverUi(list, p, scale, f.showFigures ? &figures : nullptr);
  if (f.watch)
    impl_->watch.draw(*f.watch, p, float(f.width), float(f.height), scale);
  else
    impl_->watch.hide();
  // Comes before the copies below, so that what the flush draws is in the figures.
  p.flush();
  impl_->lastCalls = impl_->figures.calls;
  impl_->lastTriangles = impl_->figures.triangles;
  impl_->lastInstances = instances;
}

const presentation::TextMetrics& GlRenderer::textMetrics() const { return impl_->font.metrics(); }

void GlRenderer::changePresenter() { impl_->world.dropMeshes(); }

WatchControl GlRenderer::watchControl(glm::vec2 point) const { return impl_->watch.controlAt(point); }

int GlRenderer::lastDrawCalls() const { return impl_->lastCalls; }
int GlRenderer::lastTriangles() const { return impl_->lastTriangles; }
int GlRenderer::lastInstances() const { return impl_->lastInstances; }

bool GlRenderer::writePng(const std::string& path, int w, int h, std::string& error) {
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The back buffer is undefined after a swap, so this has to run between render and the swap.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up; PNG rows top-down. The alpha channel is made opaque.
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With h = 720, PNG row 0 is read from GL row 719.
      const unsigned char* s = &pixels[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
      unsigned char* d = &flipped[(static_cast<size_t>(y) * w + x) * 4];
      d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
    }
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), w * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace backends
