// A TrueType font baked into a single-channel atlas (stb_truetype), at two sizes so that small
// HUD text and large titles both stay sharp. The atlas also holds a white block for flat shapes.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/text_layout.h"

namespace backends {

struct GlyphQuad {
  glm::vec2 p0, p1;  ///< pixels, y down from the baseline origin
  glm::vec2 uv0, uv1;
};

/// DejaVu Sans in bundledDir (the installed game's fonts/) if there, else where Debian puts it
/// (fonts-dejavu-core), else where other systems do.
std::string defaultFontPath(const std::string& bundledDir = {});

class Font {
 public:
  /// Bakes the font file; false (with a reason) when it cannot be read.
  bool load(const std::string& path, std::string& error);
  bool loaded() const { return !atlas_.empty(); }

  int atlasSize() const { return kAtlas; }
  const std::vector<uint8_t>& atlas() const { return atlas_; }
  /// Texture coordinate of a fully opaque texel.
  glm::vec2 whiteUV() const { return glm::vec2(1.0f / kAtlas); }

  /// The glyphs' advances, ascent and descent, for laying text out.
  const presentation::TextMetrics& metrics() const { return metrics_; }
  /// Quads of one line starting at (x, baseline y), y growing downward; appends to out.
  void layoutLine(std::string_view utf8, float pixelSize, glm::vec2 origin, std::vector<GlyphQuad>& out) const;

 private:
  static constexpr int kAtlas = 2048;
  static constexpr int kFirst = presentation::TextMetrics::kFirst, kCount = presentation::TextMetrics::kCount;
  struct Baked {
    float size;
    float x0[kCount], y0[kCount], x1[kCount], y1[kCount];
    float xoff[kCount], yoff[kCount], xoff2[kCount], yoff2[kCount], advance[kCount];
  };
  const Baked& pick(float pixelSize) const;
  std::vector<uint8_t> atlas_;
  std::vector<Baked> sizes_;
  presentation::TextMetrics metrics_;
};

}  // namespace backends
