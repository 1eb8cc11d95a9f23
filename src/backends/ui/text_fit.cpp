#include "backends/ui/text_fit.h"

#include <algorithm>

namespace backends {

TextLines wrapText(const Font& font, std::string_view s, float width, float px) {
  TextLines out;
  out.size = px;
  const float maxW = std::max(width, 1.0f);
  size_t start = 0;
  for (size_t end = 0; end <= s.size(); ++end) {
    if (end != s.size() && s[end] != '\n') continue;
    std::string_view para = s.substr(start, end - start);
    start = end + 1;
    std::string cur;
    for (size_t i = 0; i <= para.size();) {
      size_t sp = std::min(para.find(' ', i), para.size());
      std::string word(para.substr(i, sp - i));
      std::string trial = cur.empty() ? word : cur + " " + word;
      if (!cur.empty() && font.lineWidth(trial, px) > maxW) {
        out.lines.push_back(cur);
        cur = word;
      } else {
        cur = trial;
      }
      i = sp + 1;
    }
    out.lines.push_back(cur);
  }
  for (const std::string& l : out.lines) out.widest = std::max(out.widest, font.lineWidth(l, px));
  out.height = kLineSpacing * px * float(out.lines.size() - 1) + font.ascent(px) + font.descent(px);
  return out;
}

TextLines fitText(const Font& font, std::string_view s, glm::vec2 box, float px) {
  TextLines lines;
  for (int tries = 0; tries < 8; ++tries, px *= 0.85f) {
    lines = wrapText(font, s, box.x, px);
    float pitchHeight = float(lines.lines.size()) * px * kLineSpacing;
    if ((lines.widest <= box.x * 1.02f && pitchHeight <= box.y * 1.3f) || px < 8.0f) break;
  }
  return lines;
}

}  // namespace backends
