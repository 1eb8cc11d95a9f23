/*
 * Finds a font file, bakes its glyphs into one square atlas at four sizes and turns lines of text
 * into textured quads. load() packs a white block, then the glyphs, and derives the
 * size-independent metrics; layoutLine() picks a bake and scales it. A non-empty atlas is what
 * marks the font as loaded, so a failure after its allocation clears it again.
 */
#include "backends/font/font.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace backends {

std::string defaultFontPath(const std::string& bundledDir) {
  if (!bundledDir.empty()) {
    // The error_code overload reports a failed lookup as false instead of throwing, so the system
    // paths are still tried.
    std::error_code ec;
    auto bundled = std::filesystem::path(bundledDir) / "DejaVuSans.ttf";
    if (std::filesystem::exists(bundled, ec)) return bundled.string();
  }
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                        "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"})
    if (std::filesystem::exists(p)) return p;
  // Nothing was found, yet a path is returned so that load() can name it in its error.
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool Font::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open font " + path;
    return false;
  }
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    error = "not a TrueType font: " + path;
    return false;
  }
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  // The scale for an em of one pixel, so ascent and descent are per pixel of text size.
  // stb_truetype gives descent as negative below the baseline; the sign is turned to make it a
  // positive depth.
  float unit = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  presentation::TextMetrics metrics;
  metrics.ascent = asc * unit;
  metrics.descent = -desc * unit;

  atlas_.assign(static_cast<size_t>(kAtlas) * kAtlas, 0);
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, atlas_.data(), kAtlas, kAtlas, 0, 1, nullptr)) {
    error = "font atlas";
    atlas_.clear();
    return false;
  }
  // The white block in the corner first, so flat shapes and text share one texture.
  stbrp_rect white{0, 4, 4, 0, 0, 0};
  stbrp_pack_rects(static_cast<stbrp_context*>(pc.pack_info), &white, 1);
  // whiteUV() is 1/2048, the corner shared by texels 0 and 1 on both axes. Filling 3 by 3 texels
  // makes even linear filtering there read pure white.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) atlas_[static_cast<size_t>(white.y + y) * kAtlas + white.x + x] = 255;
  // white.x/y are 0 in an empty packer; whiteUV() relies on it.

  // The smallest bake keeps small text's strokes (a phone's labels, a banner's copy) from
  // thinning away when a larger one is scaled down to it.
  for (float size : {11.0f, 22.0f, 44.0f, 96.0f}) {
    stbtt_packedchar chars[kCount];
    stbtt_PackSetOversampling(&pc, size < 40 ? 2 : 1, size < 40 ? 2 : 1);
    // STBTT_POINT_SIZE makes the size an em height, matching the em scale of the metrics above.
    if (!stbtt_PackFontRange(&pc, ttf.data(), 0, STBTT_POINT_SIZE(size), kFirst, kCount, chars)) {
      error = "font atlas too small";
      stbtt_PackEnd(&pc);
      atlas_.clear();
      return false;
    }
    Baked b{};
    b.size = size;
    for (int i = 0; i < kCount; ++i) {
      b.x0[i] = chars[i].x0, b.y0[i] = chars[i].y0, b.x1[i] = chars[i].x1, b.y1[i] = chars[i].y1;
      b.xoff[i] = chars[i].xoff, b.yoff[i] = chars[i].yoff, b.xoff2[i] = chars[i].xoff2, b.yoff2[i] = chars[i].yoff2;
      b.advance[i] = chars[i].xadvance;
    }
    sizes_.push_back(b);
  }
  stbtt_PackEnd(&pc);
  // An advance is the font's, scaled to the size: the same per pixel at every baked size.
  const Baked& largest = sizes_.back();
  // An advance of 48 pixels at size 96 is stored as 0.5, to be multiplied by the wanted pixel
  // size.
  for (int i = 0; i < kCount; ++i) metrics.advance.push_back(largest.advance[i] / largest.size);
  metrics_ = std::move(metrics);
  return true;
}

// Relies on sizes_ being in ascending order and not empty. The 0.9 lets a bake be enlarged
// slightly before the next is taken: 24 needs 21.6 and gets 22, while 25 needs 22.5 and gets 44.
// Text too large for all four uses the 96 bake, enlarged.
const Font::Baked& Font::pick(float pixelSize) const {
  for (const Baked& b : sizes_)
    if (b.size >= pixelSize * 0.9f) return b;
  return sizes_.back();
}

void Font::layoutLine(std::string_view utf8, float pixelSize, glm::vec2 origin, std::vector<GlyphQuad>& out) const {
  if (!loaded()) return;
  const Baked& b = pick(pixelSize);
  float k = pixelSize / b.size;
  float x = origin.x;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = presentation::TextMetrics::nextCodePoint(utf8, i);
    const uint32_t g = presentation::TextMetrics::slot(cp);
    // A space gets no quad but still moves the pen by its advance below.
    if (cp != ' ') {
      GlyphQuad q;
      q.p0 = glm::vec2(x + b.xoff[g] * k, origin.y + b.yoff[g] * k);
      q.p1 = glm::vec2(x + b.xoff2[g] * k, origin.y + b.yoff2[g] * k);
      q.uv0 = glm::vec2(b.x0[g], b.y0[g]) / float(kAtlas);
      q.uv1 = glm::vec2(b.x1[g], b.y1[g]) / float(kAtlas);
      out.push_back(q);
    }
    x += b.advance[g] * k;
  }
}

}  // namespace backends
