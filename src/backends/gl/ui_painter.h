// Batches flat 2D shapes and text in window pixels (origin bottom left) into one vertex buffer
// and draws them with one call per flush; text and flat shapes share the font atlas.
#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "backends/font/font.h"
#include "backends/gl/shader_program.h"
#include "presentation/ui_list.h"

namespace backends {

using presentation::TextAlign;
using presentation::UiRect;

class UiPainter {
 public:
  UiPainter() = default;
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  /// `figures` counts this part's draws.
  bool init(const Font& font, DrawFigures& figures, std::string& error);
  void begin(int width, int height);
  /// Draw everything batched so far.
  void flush();

  void rect(const UiRect& r, glm::vec4 color);
  /// A rectangle with a vertical gradient (bottom colour, top colour).
  void gradient(const UiRect& r, glm::vec4 bottom, glm::vec4 top);
  void roundedRect(const UiRect& r, float radius, glm::vec4 color);
  /// A rectangle outline of the given thickness, inside the rectangle.
  void frame(const UiRect& r, float thickness, glm::vec4 color);
  void circle(glm::vec2 center, float radius, glm::vec4 color, int segments = 32);
  /// A ring from r0 to r1, colours at each edge (vignettes, scope rims).
  void ring(glm::vec2 center, float r0, float r1, glm::vec4 c0, glm::vec4 c1, int segments = 64);
  void line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color);
  void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);

  /// One line of text with its baseline at y; returns the width drawn.
  float text(std::string_view utf8, glm::vec2 baselineStart, float pixelSize, glm::vec4 color);
  /// Text laid out already, each line moved by `offset` and snapped to whole pixels.
  void text(const presentation::UiText& text, glm::vec2 offset, glm::vec4 color);
  /// Text in a box: lines split at '\n' and wrapped to the box's width, centred vertically,
  /// shrunk when it cannot fit otherwise.
  void textBox(std::string_view utf8, const UiRect& box, float pixelSize, glm::vec4 color, TextAlign align);
  const Font& font() const { return *font_; }

 private:
  DrawFigures* figures_ = nullptr;
  struct V {
    glm::vec2 pos, uv;
    glm::vec4 color;
  };
  void push(glm::vec2 p, glm::vec2 uv, glm::vec4 c) { verts_.push_back({p, uv, c}); }
  std::vector<V> verts_;
  const Font* font_ = nullptr;
  ShaderProgram program_;
  unsigned vao_ = 0, vbo_ = 0, texture_ = 0;
  int width_ = 1, height_ = 1;
  int screenLoc_ = -1;
};

}  // namespace backends
