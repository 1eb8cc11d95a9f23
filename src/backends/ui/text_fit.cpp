/*
 * Greedy word wrapping, measured with the font, which fitText repeats at smaller sizes until the
 * lines suit the box.
 */
#include "backends/ui/text_fit.h"

#include <algorithm>

namespace backends {

TextLines wrapText(const Font& font, std::string_view utf8, float width, float pixelSize) {
  TextLines out;
  out.size = pixelSize;
  const float maxW = std::max(width, 1.0f);
  size_t start = 0;
  // Running to end == size() closes the last paragraph too, so empty text yields one empty line
  // and lines.size() - 1 below cannot wrap around.
  for (size_t end = 0; end <= utf8.size(); ++end) {
    if (end != utf8.size() && utf8[end] != '\n') continue;
    std::string_view para = utf8.substr(start, end - start);
    start = end + 1;
    std::string cur;
    for (size_t i = 0; i <= para.size();) {
      size_t sp = std::min(para.find(' ', i), para.size());
      std::string word(para.substr(i, sp - i));
      std::string trial = cur.empty() ? word : cur + " " + word;
      // A word wider than maxW is never split: it gets its own line, and widest then exceeds the
      // width, which makes fitText shrink.
      if (!cur.empty() && font.lineWidth(trial, pixelSize) > maxW) {
        out.lines.push_back(cur);
        cur = word;
      } else {
        cur = trial;
      }
      i = sp + 1;
    }
    out.lines.push_back(cur);
  }
  for (const std::string& l : out.lines) out.widest = std::max(out.widest, font.lineWidth(l, pixelSize));
  out.height =
      kLineSpacing * pixelSize * float(out.lines.size() - 1) + font.ascent(pixelSize) + font.descent(pixelSize);
  return out;
}

TextLines fitText(const Font& font, std::string_view utf8, glm::vec2 box, float pixelSize) {
  TextLines lines;
  for (int tries = 0; tries < 8; ++tries, pixelSize *= 0.85f) {
    lines = wrapText(font, utf8, box.x, pixelSize);
    float pitchHeight = float(lines.lines.size()) * pixelSize * kLineSpacing;
    // At 20 px in a box 50 high, three lines pitch 69 > 65, so 17 px is tried: 58.65 passes.
    if ((lines.widest <= box.x * 1.02f && pitchHeight <= box.y * 1.3f) || pixelSize < 8.0f) break;
  }
  return lines;
}

}  // namespace backends
