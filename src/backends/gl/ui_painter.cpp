/*
 * Turns shapes and lines of text into coloured, textured triangles in one shared vertex list,
 * which flush() uploads and draws in a single call. After init(), a frame runs begin(), any number
 * of shape and text calls, then flush(). Triangles are blended in the order they were added, so
 * later shapes cover earlier ones. Flat shapes sample the font's white spot in the atlas, which
 * lets them share the batch with glyphs.
 */
#include "backends/gl/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "backends/gl/gl_api.h"
#include "presentation/text_layout.h"

namespace backends {

namespace {
// Maps window pixels to clip space with y up: in a window 800 wide, x = 0, 400 and 800 become -1,
// 0 and 1.
const char* kVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// The atlas has one channel, used as coverage: it scales the alpha and leaves the colour alone.
const char* kFs = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUV).r); }
)";
constexpr float kTau = 6.2831853f;

}  // namespace

UiPainter::~UiPainter() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (texture_) glDeleteTextures(1, &texture_);
}

// Keeps pointers to the font and the figures, so both must outlive the painter. A GL context must
// be current.
bool UiPainter::init(const Font& font, DrawFigures& figures, std::string& error) {
  figures_ = &figures;
  font_ = &font;
  if (!program_.build(kVs, kFs, error)) return false;
  screenLoc_ = program_.uniform("uScreen");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The attribute numbers and sizes here must match kVs and the fields of V.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), bufferOffset(offsetof(V, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), bufferOffset(offsetof(V, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), bufferOffset(offsetof(V, color)));
  glBindVertexArray(0);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows of one-byte pixels are tightly packed; with the default alignment of 4, a width that is
  // not a multiple of 4 would be read askew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<uint8_t> blank;
  const std::vector<uint8_t>* pixels = &font.atlas();
  if (!font.loaded()) {
    // Without a font the painter still draws flat shapes.
    blank.assign(static_cast<size_t>(font.atlasSize()) * font.atlasSize(), 255);
    pixels = &blank;
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasSize(), font.atlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
               pixels->data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// Starts a new batch and drops whatever was not flushed. Sizes are held to at least 1 because the
// vertex shader divides by them.
void UiPainter::begin(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  verts_.clear();
}

// Sets the GL state it needs, as other parts draw in between, and leaves blending on and depth
// testing off. The list is emptied, so flushing twice draws nothing twice.
void UiPainter::flush() {
  if (verts_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  glUniform2f(screenLoc_, float(width_), float(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(V)), verts_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
  ++figures_->calls;
  figures_->triangles += static_cast<int>(verts_.size() / 3);
  glBindVertexArray(0);
  verts_.clear();
}

void UiPainter::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
  glm::vec2 w = font_->whiteUV();
  push(a, w, color);
  push(b, w, color);
  push(c, w, color);
}

void UiPainter::gradient(const UiRect& r, glm::vec4 bottom, glm::vec4 top) {
  glm::vec2 w = font_->whiteUV();
  // Corners run from a at the bottom left through b and c to d at the top left; the two triangles
  // share the diagonal a to c.
  glm::vec2 a = r.min, c = r.max, b(c.x, a.y), d(a.x, c.y);
  push(a, w, bottom), push(b, w, bottom), push(c, w, top);
  push(a, w, bottom), push(c, w, top), push(d, w, top);
}

void UiPainter::rect(const UiRect& r, glm::vec4 color) { gradient(r, color, color); }

void UiPainter::roundedRect(const UiRect& r, float radius, glm::vec4 color) {
  // A radius over half the shorter side would make the pieces cross. A 100 by 20 box asked for
  // radius 18 gets 10, which gives round ends.
  radius = std::min({radius, r.size().x * 0.5f, r.size().y * 0.5f});
  if (radius < 1.0f) {
    rect(r, color);
    return;
  }
  // A full-height middle, two side strips and four corner fans meet without overlapping, so a
  // translucent colour is not blended twice.
  rect({{r.min.x + radius, r.min.y}, {r.max.x - radius, r.max.y}}, color);
  rect({{r.min.x, r.min.y + radius}, {r.min.x + radius, r.max.y - radius}}, color);
  rect({{r.max.x - radius, r.min.y + radius}, {r.max.x, r.max.y - radius}}, color);
  const glm::vec2 corners[4] = {{r.min.x + radius, r.min.y + radius},
                                {r.max.x - radius, r.min.y + radius},
                                {r.max.x - radius, r.max.y - radius},
                                {r.min.x + radius, r.max.y - radius}};
  const int n = 6;
  for (int k = 0; k < 4; ++k) {
    // Corners go round from the bottom left, where the quarter circle spans 180 to 270 degrees;
    // each next corner starts 90 degrees further.
    float start = kTau * 0.25f * (k + 2);
    for (int i = 0; i < n; ++i) {
      float a0 = start + kTau * 0.25f * i / n, a1 = start + kTau * 0.25f * (i + 1) / n;
      triangle(corners[k], corners[k] + radius * glm::vec2(std::cos(a0), std::sin(a0)),
               corners[k] + radius * glm::vec2(std::cos(a1), std::sin(a1)), color);
    }
  }
}

void UiPainter::frame(const UiRect& r, float t, glm::vec4 color) {
  rect({r.min, {r.max.x, r.min.y + t}}, color);
  rect({{r.min.x, r.max.y - t}, r.max}, color);
  // The side strips stop short of the top and bottom ones, so translucent corners are not painted
  // twice.
  rect({{r.min.x, r.min.y + t}, {r.min.x + t, r.max.y - t}}, color);
  rect({{r.max.x - t, r.min.y + t}, {r.max.x, r.max.y - t}}, color);
}

void UiPainter::circle(glm::vec2 c, float radius, glm::vec4 color, int segments) {
  for (int i = 0; i < segments; ++i) {
    float a0 = kTau * i / segments, a1 = kTau * (i + 1) / segments;
    triangle(c, c + radius * glm::vec2(std::cos(a0), std::sin(a0)), c + radius * glm::vec2(std::cos(a1), std::sin(a1)),
             color);
  }
}

void UiPainter::ring(glm::vec2 c, float r0, float r1, glm::vec4 c0, glm::vec4 c1, int segments) {
  glm::vec2 w = font_->whiteUV();
  for (int i = 0; i < segments; ++i) {
    float a0 = kTau * i / segments, a1 = kTau * (i + 1) / segments;
    glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    // Each segment is a quad between the two radii; the GPU blends from c0 at r0 to c1 at r1.
    push(c + d0 * r0, w, c0), push(c + d0 * r1, w, c1), push(c + d1 * r1, w, c1);
    push(c + d0 * r0, w, c0), push(c + d1 * r1, w, c1), push(c + d1 * r0, w, c0);
  }
}

void UiPainter::line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
  glm::vec2 d = b - a;
  float len = glm::length(d);
  // A line this short has no usable direction, and dividing by its length would spoil the
  // vertices.
  if (len < 1e-4f) return;
  // The normal scaled to half the width, so the line lies evenly on both sides of a to b.
  glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width * 0.5f);
  triangle(a - n, b - n, b + n, color);
  triangle(a - n, b + n, a + n, color);
}

float UiPainter::text(std::string_view utf8, glm::vec2 base, float pixelSize, glm::vec4 color) {
  std::vector<GlyphQuad> quads;
  // Laid out with the baseline at y = 0; the real baseline is added when each quad is flipped.
  font_->layoutLine(utf8, pixelSize, glm::vec2(base.x, 0.0f), quads);
  for (const GlyphQuad& q : quads) {
    // Glyph boxes come y-down from the baseline; the window is y-up.
    glm::vec2 a(q.p0.x, base.y - q.p1.y), c(q.p1.x, base.y - q.p0.y);
    // The texture's v is swapped along with y. With the baseline at 100, a glyph from -10 to 2
    // covers y 98 to 110, and its bottom edge takes uv1.y.
    glm::vec2 ua(q.uv0.x, q.uv1.y), uc(q.uv1.x, q.uv0.y);
    push(a, ua, color), push({c.x, a.y}, {uc.x, ua.y}, color), push(c, uc, color);
    push(a, ua, color), push(c, uc, color), push({a.x, c.y}, {ua.x, uc.y}, color);
  }
  return font_->metrics().lineWidth(utf8, pixelSize);
}

void UiPainter::text(const presentation::UiText& t, glm::vec2 offset, glm::vec4 color) {
  for (const presentation::UiText::Line& line : t.lines)
    text(line.text, glm::round(line.baseline + offset), t.size, color);
}

void UiPainter::textBox(std::string_view utf8, const UiRect& box, float pixelSize, glm::vec4 color, TextAlign align) {
  // Without a font the atlas is solid, so there are no glyph shapes to draw.
  if (utf8.empty() || pixelSize <= 0.5f || !font_->loaded()) return;
  // Shrunk until it fits the box (a long cash figure on a small button).
  text(presentation::layOutText(font_->metrics(), utf8, box, pixelSize, align), glm::vec2(0.0f), color);
}

}  // namespace backends
