// How a label's text sits in its box: split at '\n', wrapped at spaces to the box's width, and
// shrunk in steps when it cannot fit otherwise. The painter draws what this returns; the layout
// check compares the text at its own size with its box.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "backends/ui/font.h"

namespace backends {

struct TextLines {
  std::vector<std::string> lines;
  float size = 0.0f;    ///< pixel size
  float widest = 0.0f;  ///< pixels
  float height = 0.0f;  ///< pixels, from the first line's top to the last line's bottom
};

/// The text at `pixelSize`, wrapped to `width`.
TextLines wrapText(const Font& font, std::string_view utf8, float width, float pixelSize);
/// The text as drawn in a box of `box` pixels: wrapped, and shrunk until it fits (or is tiny).
TextLines fitText(const Font& font, std::string_view utf8, glm::vec2 box, float pixelSize);
/// Line pitch as a multiple of the pixel size.
inline constexpr float kLineSpacing = 1.15f;

}  // namespace backends
