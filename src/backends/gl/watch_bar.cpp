/*
 * Lays out the replay bar in reference pixels, paints it through the painter and later tells which
 * control lies under a point. Drawing stores the rectangles of the three controls, and the hit
 * test reads those same rectangles, so presses follow the layout of the last draw, even if the
 * window has changed size since. Before the first draw, or once hidden, no control is found.
 */
#include "backends/gl/watch_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace backends {

namespace {

const glm::vec4 kWhite(1, 1, 1, 1);
const glm::vec4 kGold(1.0f, 0.85f, 0.35f, 1);
const glm::vec4 kButton(0.3f, 0.3f, 0.35f, 0.95f);

// The two fractions become single glyphs; other speeds go through %g, so 1.5 reads "1.5×" and 2
// reads "2×". The longest %g text is 13 characters, which with a two-byte × and the terminator
// just fills the 16 bytes.
std::string speedLabel(double speed) {
  if (std::abs(speed - 0.25) < 1e-6) return "\u00bc\u00d7";
  if (std::abs(speed - 0.5) < 1e-6) return "\u00bd\u00d7";
  char text[16];
  std::snprintf(text, sizeof text, "%g\u00d7", speed);
  return text;
}

}  // namespace

void WatchBarView::draw(const WatchBar& bar, UiPainter& p, float width, float height, float scale) {
  shown_ = true;
  // Reference pixels from the top centre: x to the right, y down.
  auto box = [&](float x0, float y0, float x1, float y1) {
    // Flips y, since UiRect counts from the bottom. With a 1000 × 800 window at scale 0.5,
    // box(-300, 20, -200, 94) spans x 350 to 400 and y 753 to 790.
    return UiRect{{width * 0.5f + x0 * scale, height - y1 * scale}, {width * 0.5f + x1 * scale, height - y0 * scale}};
  };
  const float r = 14.0f * scale;
  slower_ = box(-300, 20, -200, 94);
  faster_ = box(-60, 20, 40, 94);
  leave_ = box(300, 20, 485, 94);
  // Must outlive the pieces, whose labels are only views.
  const std::string speed = speedLabel(bar.speed);
  // One loop over the pieces keeps the page's code small.
  struct Piece {
    UiRect rect;
    glm::vec4 fill;
    std::string_view label;
    float size;
    glm::vec4 ink;
  };
  // Array order is paint order: the backdrop goes first and the gold fill after its track. A
  // progress of 0.5 ends the fill at 60 + 110 = 170; the clamp keeps it within the track's 60 to
  // 280.
  const Piece pieces[] = {
      {box(-500, 10, 500, 104), glm::vec4(0, 0, 0, 0.7f), "", 0.0f, kWhite},
      {box(-485, 14, -310, 100), glm::vec4(0), "REPLAY", 40.0f, kGold},
      {slower_, kButton, "\u00ab", 52.0f, kWhite},
      {box(-195, 14, -65, 100), glm::vec4(0), speed, 48.0f, kWhite},
      {faster_, kButton, "\u00bb", 52.0f, kWhite},
      {box(60, 50, 280, 64), glm::vec4(1, 1, 1, 0.25f), "", 0.0f, kWhite},
      {box(60, 50, 60 + 220 * std::clamp(bar.progress, 0.0f, 1.0f), 64), kGold, "", 0.0f, kWhite},
      {leave_, glm::vec4(0.7f, 0.2f, 0.15f, 0.95f), "LEAVE", 40.0f, kWhite},
  };
  for (const Piece& piece : pieces) {
    // A clear fill marks a piece that is text only. Capping the radius at half the height gives
    // the 14-unit track 7 rather than 14.
    if (piece.fill.a > 0.0f) p.roundedRect(piece.rect, std::min(r, piece.rect.size().y * 0.5f), piece.fill);
    if (!piece.label.empty()) p.textBox(piece.label, piece.rect, piece.size * scale, piece.ink, TextAlign::Center);
  }
}

WatchControl WatchBarView::controlAt(glm::vec2 point) const {
  if (!shown_) return WatchControl::None;
  if (slower_.contains(point)) return WatchControl::Slower;
  if (faster_.contains(point)) return WatchControl::Faster;
  if (leave_.contains(point)) return WatchControl::Leave;
  return WatchControl::None;
}

}  // namespace backends
