#include "presentation/banner_copy.h"

#include <algorithm>

#include "platform/kit/ad_network.h"

namespace presentation {

namespace {

const glm::vec4 kInk(0.1f, 0.1f, 0.1f, 1.0f);
const glm::vec4 kGreyInk(0.3f, 0.3f, 0.3f, 1.0f);

// Below this a glyph loses its strokes on screen; the copy is laid out to stay above it.
constexpr float kSmallest = 8.0f;
// Two lines of copy below this size read worse than the headline alone, larger.
constexpr float kReadable = 10.0f;
// The largest text, as a share of the banner's height, whose one line the copy's rows hold.
constexpr float kOneLineHeight = 0.68f;
// How far a banner widens at its own height, as a share of the screen's width, before it grows.
constexpr float kWidest = 0.4f;

// The copy and the badge's word read at the least size and inside their boxes; the icon's
// letter, a logo, fits its icon.
bool readsAt(const TextMetrics& metrics, const Overlays::Banner& b, float leastText) {
  for (size_t i = 0; i < b.texts.size(); ++i)
    if (!fitsItsBox(metrics, b.texts[i]) || (i != kBannerIconLetter && b.texts[i].size < leastText * 0.999f))
      return false;
  return true;
}

// Wrapped at `px` and shrunk only as far as it must to lie inside the box.
UiText fitted(const TextMetrics& metrics, std::string_view text, const UiRect& box, float px, TextAlign align,
              glm::vec4 color) {
  for (; px > kSmallest; px *= 0.9f) {
    const TextLines lines = wrapText(metrics, text, box.size().x, px);
    if (lines.widest <= box.size().x && lines.height <= box.size().y) break;
  }
  UiText out = layOutText(metrics, text, box, std::max(px, kSmallest), align);
  out.color = color;
  return out;
}

}  // namespace

bool fitsItsBox(const TextMetrics& metrics, const UiText& text) {
  constexpr float kSlack = 0.5f;
  if (text.lines.empty()) return true;
  float widest = 0.0f;
  for (const UiText::Line& line : text.lines) widest = std::max(widest, metrics.lineWidth(line.text, text.size));
  const float height =
      kLineSpacing * text.size * float(text.lines.size() - 1) + (metrics.ascent + metrics.descent) * text.size;
  return widest <= text.clip.size().x + kSlack && height <= text.clip.size().y + kSlack;
}

Overlays::Banner layOutBanner(const TextMetrics& metrics, const UiRect& r, bool native, float leastText) {
  Overlays::Banner b;
  b.native = native;
  const float s = r.size().y;
  b.icon = {{r.min.x + s * 0.12f, r.min.y + s * 0.12f}, {r.min.x + s * 0.88f, r.max.y - s * 0.12f}};
  // The copy runs between the icon and the right edge; the badge sits in its top right corner.
  const float x0 = b.icon.max.x + s * 0.15f, x1 = r.max.x - s * 0.08f;
  // The badge's word does not shrink past reading: on a small banner the badge grows round it.
  const float badgePx = std::max({s * 0.22f, kSmallest, leastText});
  const float badgeWidth = std::max(s * 0.5f, metrics.lineWidth("Ad", badgePx) + badgePx * 0.6f);
  const float badgeHeight = std::max(s * 0.3f, (metrics.ascent + metrics.descent) * badgePx + 1.0f);
  b.badge = {{x1 - badgeWidth, r.max.y - s * 0.08f - badgeHeight}, {x1, r.max.y - s * 0.08f}};
  if (metrics.empty()) return b;

  const char* headline = native ? "Trail Outfitters" : "Sponsored";
  const char* tagline = native ? "Gear for the season" : "Tap to learn more";
  const UiRect headRow{{x0, r.center().y}, {b.badge.min.x - s * 0.05f, r.max.y - s * 0.08f}};
  const UiRect tagRow{{x0, r.min.y + s * 0.08f}, {x1, r.center().y}};
  b.texts.push_back(fitted(metrics, "W", b.icon, s * 0.55f, TextAlign::Center, glm::vec4(1.0f)));  // kBannerIconLetter
  UiText head = fitted(metrics, headline, headRow, s * 0.3f, TextAlign::Left, kInk);
  UiText tag = fitted(metrics, tagline, tagRow, s * 0.22f, TextAlign::Left, kGreyInk);
  const float readable = std::max(kReadable, leastText);
  const auto reads = [&](const UiText& t) {
    return t.lines.size() == 1 && t.size >= readable && fitsItsBox(metrics, t);
  };
  if (reads(head) && reads(tag)) {
    b.texts.push_back(std::move(head));
    b.texts.push_back(std::move(tag));
  } else {
    // Too small for a headline and a tagline: the headline alone, over both rows beside the badge,
    // and at the least size that reads where that is larger (as far as the rows hold a line).
    const float px = std::max(s * 0.4f, std::min(leastText, s * kOneLineHeight));
    b.texts.push_back(fitted(metrics, headline, {tagRow.min, headRow.max}, px, TextAlign::Left, kInk));
  }
  b.texts.push_back(fitted(metrics, "Ad", b.badge, badgePx, TextAlign::Center, glm::vec4(0, 0, 0, 1)));
  return b;
}

UiRect placeBanner(const kit::AdOverlay& ad, const TextMetrics& metrics, int width, int height, float scale,
                   float leastText) {
  const auto at = [&](float s) {
    const kit::AdRect a = kit::adRect(ad, int(width / s), int(height / s));
    return UiRect{{a.x * s, height - (a.y + a.height) * s}, {(a.x + a.width) * s, height - a.y * s}};
  };
  UiRect r = at(scale);
  if (leastText <= 0.0f || metrics.empty()) return r;
  // An ad's units are a touch screen's CSS pixels in truth: a banner scaled with the UI alone is
  // too small to read on a phone. It widens first, at its own height, for its copy on one line at
  // the least size: taller, it would lie over the screen's title below it. Only where that is not
  // enough (or for a banner as wide as the screen) it grows in steps until its copy reads.
  if (ad.size.width > 0) {
    const float widest = std::max(r.size().x, float(width) * kWidest);
    for (float wide = r.size().x; wide <= widest; wide += 0.05f * float(ad.size.width) * scale) {
      // From the side it keeps: a left banner widens to the right, a centred one both ways.
      const float grow = wide - r.size().x, column = float(int(ad.position) % 3) * 0.5f;
      const UiRect widened{{r.min.x - grow * column, r.min.y}, {r.max.x + grow * (1.0f - column), r.max.y}};
      if (readsAt(metrics, layOutBanner(metrics, widened, ad.native, leastText), leastText)) return widened;
    }
  }
  for (float grow = 1.0f; grow < 3.0f; grow += 0.05f) {
    r = at(scale * grow);
    if (readsAt(metrics, layOutBanner(metrics, r, ad.native, leastText), leastText)) break;
  }
  return r;
}

}  // namespace presentation
