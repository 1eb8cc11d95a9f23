/*
 * Measures text by summing glyph advances, and builds wrapping, shrinking and placing on that one
 * measure. layOutText calls fitText, which calls wrapText again at each smaller size, and wrapText
 * asks lineWidth about every trial line. The size finally used travels back in TextLines, and
 * positions must be worked out from that size, not from the one asked for.
 */
#include "presentation/text_layout.h"

#include <algorithm>

namespace presentation {

uint32_t TextMetrics::slot(uint32_t codePoint) {
  return (codePoint >= kFirst && codePoint < kFirst + kCount) ? codePoint - kFirst : '?' - kFirst;
}

// Needs i inside the text. It moves i on by at least one byte, so loops over bad input still end.
uint32_t TextMetrics::nextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
  if (extra < 0) return '?';
  // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, the letter é.
  uint32_t cp = c & (0x3f >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it is read again as the start of the next character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 0x2) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  }
  return cp;
}

float TextMetrics::lineWidth(std::string_view utf8, float pixelSize) const {
  if (empty()) return 0.0f;
  float w = 0.0f;
  for (size_t i = 0; i < utf8.size();) w += advance[slot(nextCodePoint(utf8, i))] * pixelSize;
  return w;
}

TextLines wrapText(const TextMetrics& metrics, std::string_view utf8, float width, float pixelSize) {
  TextLines out;
  out.size = pixelSize;
  const float maxW = std::max(width, 1.0f);
  size_t start = 0;
  // Runs one past the last byte to close the final paragraph. Even empty text yields one empty
  // line, so the line count less one below cannot wrap around.
  for (size_t end = 0; end <= utf8.size(); ++end) {
    if (end != utf8.size() && utf8[end] != '\n') continue;
    std::string_view para = utf8.substr(start, end - start);
    start = end + 1;
    std::string cur;
    for (size_t i = 0; i <= para.size();) {
      size_t sp = std::min(para.find(' ', i), para.size());
      std::string word(para.substr(i, sp - i));
      std::string trial = cur.empty() ? word : cur + " " + word;
      // Only a line that already holds something can break, so a word wider than the box stands
      // alone and overflows.
      if (!cur.empty() && metrics.lineWidth(trial, pixelSize) > maxW) {
        out.lines.push_back(cur);
        cur = word;
      } else {
        cur = trial;
      }
      i = sp + 1;
    }
    out.lines.push_back(cur);
  }
  for (const std::string& l : out.lines) out.widest = std::max(out.widest, metrics.lineWidth(l, pixelSize));
  // Two lines at size 20 with the default ascent and descent: 23 + 16 + 4 = 43.
  out.height =
      kLineSpacing * pixelSize * float(out.lines.size() - 1) + metrics.ascent * pixelSize + metrics.descent * pixelSize;
  return out;
}

TextLines fitText(const TextMetrics& metrics, std::string_view utf8, glm::vec2 box, float pixelSize) {
  TextLines lines;
  // From size 20 the tries run 20, 17, 14.45 and so on, stopping at about 7.5 at the latest. The
  // last try is returned even if it does not fit.
  for (int tries = 0; tries < 8; ++tries, pixelSize *= 0.85f) {
    lines = wrapText(metrics, utf8, box.x, pixelSize);
    float pitchHeight = float(lines.lines.size()) * pixelSize * kLineSpacing;
    if ((lines.widest <= box.x * 1.02f && pitchHeight <= box.y * 1.3f) || pixelSize < 8.0f) break;
  }
  return lines;
}

UiText layOutText(const TextMetrics& metrics, std::string_view utf8, const UiRect& box, float pixelSize,
                  TextAlign align) {
  UiText out;
  out.clip = box;
  out.align = align;
  const TextLines fit = fitText(metrics, utf8, box.size(), pixelSize);
  out.size = fit.size;
  const float lineHeight = fit.size * kLineSpacing, ascent = metrics.ascent * fit.size;
  // y grows upward: with a centre at 100 and the 43 high text above, top is 121.5 and the
  // baselines are 105.5 and 82.5.
  const float top = box.center().y + fit.height * 0.5f;
  for (size_t k = 0; k < fit.lines.size(); ++k) {
    const float w = metrics.lineWidth(fit.lines[k], fit.size);
    const float x = align == TextAlign::Left    ? box.min.x
                    : align == TextAlign::Right ? box.max.x - w
                                                : box.center().x - w * 0.5f;
    out.lines.push_back({fit.lines[k], {x, top - ascent - lineHeight * float(k)}});
  }
  return out;
}

}  // namespace presentation
