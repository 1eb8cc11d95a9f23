// How text sits in a box, from the font's glyph metrics alone: the widths of one line, split at
// '\n', wrapped at spaces to the box's width, and shrunk in steps when it cannot fit otherwise.
// The UI list, the renderer's overlays and the layout check all measure with it, so text is drawn
// exactly where it was measured. Plain data and arithmetic; the font file stays in the backend.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/ui_list.h"

namespace presentation {

/// A font's horizontal metrics, per pixel of size (Latin-1: ASCII and the accented letters).
struct TextMetrics {
  static constexpr uint32_t kFirst = 32, kCount = 224;
  /// Advance of each glyph from kFirst; empty when no font was read (text then measures 0).
  std::vector<float> advance;
  /// Ascent and descent (positive) per pixel of size.
  float ascent = 0.8f, descent = 0.2f;

  bool empty() const { return advance.empty(); }
  /// Width in pixels of one line at a pixel size.
  float lineWidth(std::string_view utf8, float pixelSize) const;
  /// The glyph slot of a code point (a code point outside the font reads as '?').
  static uint32_t slot(uint32_t codePoint);
  /// Next code point of UTF-8 text (invalid bytes read as '?').
  static uint32_t nextCodePoint(std::string_view s, size_t& i);
};

struct TextLines {
  std::vector<std::string> lines;
  float size = 0.0f;    ///< pixel size
  float widest = 0.0f;  ///< pixels
  float height = 0.0f;  ///< pixels, from the first line's top to the last line's bottom
};

/// The text at `pixelSize`, wrapped to `width`.
TextLines wrapText(const TextMetrics& metrics, std::string_view utf8, float width, float pixelSize);
/// The text as drawn in a box of `box` pixels: wrapped, and shrunk until it fits (or is tiny).
TextLines fitText(const TextMetrics& metrics, std::string_view utf8, glm::vec2 box, float pixelSize);
/// The text fitted to `box` (fitText), its lines centred vertically and aligned across the box;
/// the colour and outline are left to the caller.
UiText layOutText(const TextMetrics& metrics, std::string_view utf8, const UiRect& box, float pixelSize,
                  TextAlign align);
/// Line pitch as a multiple of the pixel size.
inline constexpr float kLineSpacing = 1.15f;

}  // namespace presentation
