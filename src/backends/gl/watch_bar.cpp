/*
 * Lays out a strip of labelled boxes across the top of the window, paints it, and tells which
 * control a press takes. One table in reference pixels becomes window rectangles and laid-out
 * labels, at a unit that is raised step by step until the labels fit. The view keeps the pieces of
 * its last draw and judges presses against them, so a press takes nothing before the first draw or
 * after `hide`.
 */
#include "backends/gl/watch_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace backends {

namespace {

const glm::vec4 kWhite(1, 1, 1, 1);
const glm::vec4 kGold(1.0f, 0.85f, 0.35f, 1);
const glm::vec4 kButton(0.3f, 0.3f, 0.35f, 0.95f);

// Quarter and half speed get a fraction sign, the tolerance allowing for rounding in the speed;
// other values print as they are, 1.5 as "1.5×".
std::string speedLabel(double speed) {
  if (std::abs(speed - 0.25) < 1e-6) return "\u00bc\u00d7";
  if (std::abs(speed - 0.5) < 1e-6) return "\u00bd\u00d7";
  char text[16];
  std::snprintf(text, sizeof text, "%g\u00d7", speed);
  return text;
}

// Grows a box about its centre, each axis by what it lacks: with a least of 44, a 30 by 60 box
// gains 7 on the left and right and keeps its height.
UiRect grownTo(const UiRect& r, float least) {
  const glm::vec2 grow = glm::max(glm::vec2(least) - r.size(), glm::vec2(0.0f)) * 0.5f;
  return {r.min - grow, r.max + grow};
}

// The bar at `unit` window pixels per reference pixel: its pieces from the top centre, x to the
// right and y down, in reference pixels.
std::vector<WatchBarPiece> piecesAt(const WatchBar& bar, const presentation::TextMetrics& metrics, float width,
                                    float height, float unit) {
  // The table's y runs down and the window's runs up, so the lower edge y1 gives the rectangle's
  // min. In a window 1080 high at unit 1, the bar's 10 to 104 becomes 976 to 1070.
  auto box = [&](float x0, float y0, float x1, float y1) {
    return UiRect{{width * 0.5f + x0 * unit, height - y1 * unit}, {width * 0.5f + x1 * unit, height - y0 * unit}};
  };
  struct Drawn {
    const char* name;
    UiRect rect;
    glm::vec4 fill;
    std::string label;
    float size;
    glm::vec4 ink;
    WatchControl control;
  };
  // The order here is the paint order: the backing comes first and the gold share lies over its
  // track. Half played, the gold ends at 60 + 110 = 170.
  const Drawn drawn[] = {
      {"Bar", box(-500, 10, 500, 104), glm::vec4(0, 0, 0, 0.7f), "", 0.0f, kWhite, WatchControl::None},
      {"Replay", box(-485, 14, -310, 100), glm::vec4(0), "REPLAY", 40.0f, kGold, WatchControl::None},
      {"Slower", box(-300, 20, -200, 94), kButton, "\u00ab", 52.0f, kWhite, WatchControl::Slower},
      {"Speed", box(-195, 14, -65, 100), glm::vec4(0), speedLabel(bar.speed), 48.0f, kWhite, WatchControl::None},
      {"Faster", box(-60, 20, 40, 94), kButton, "\u00bb", 52.0f, kWhite, WatchControl::Faster},
      {"Track", box(60, 50, 280, 64), glm::vec4(1, 1, 1, 0.25f), "", 0.0f, kWhite, WatchControl::None},
      {"Played", box(60, 50, 60 + 220 * std::clamp(bar.progress, 0.0f, 1.0f), 64), kGold, "", 0.0f, kWhite,
       WatchControl::None},
      {"Leave", box(300, 20, 485, 94), glm::vec4(0.7f, 0.2f, 0.15f, 0.95f), "LEAVE", 40.0f, kWhite,
       WatchControl::Leave},
  };
  std::vector<WatchBarPiece> out;
  for (const Drawn& s : drawn) {
    WatchBarPiece p{s.name, s.rect, s.fill, {}, s.ink, s.control, s.rect};
    // The text size has a floor that the box lacks, so at a small unit a label can outgrow its
    // box; labelsRead looks for that.
    if (!s.label.empty())
      p.label = presentation::layOutText(metrics, s.label, s.rect, std::max(s.size * unit, bar.leastText),
                                         presentation::TextAlign::Center);
    if (s.control != WatchControl::None) p.touchArea = grownTo(s.rect, bar.leastTouch);
    out.push_back(std::move(p));
  }
  return out;
}

// Every label on one line inside its box, at the least text size at least.
bool labelsRead(const std::vector<WatchBarPiece>& pieces, const presentation::TextMetrics& metrics, float leastText) {
  return std::all_of(pieces.begin(), pieces.end(), [&](const WatchBarPiece& p) {
    if (p.label.lines.empty()) return true;
    // Half a pixel of slack, and the 0.999 below, keep rounding from failing a label that just
    // fits.
    const glm::vec2 box = p.label.clip.size() + 0.5f;
    return p.label.lines.size() == 1 && p.label.size >= leastText * 0.999f &&
           metrics.lineWidth(p.label.lines[0].text, p.label.size) <= box.x &&
           (metrics.ascent + metrics.descent) * p.label.size <= box.y;
  });
}

}  // namespace

std::vector<WatchBarPiece> layOutWatchBar(const WatchBar& bar, const presentation::TextMetrics& metrics, float width,
                                          float height, float scale) {
  // The bar is 1000 reference pixels wide: it grows until its labels read, as far as nine tenths
  // of the window, clear of a phone's rounded corners and notch.
  const float widest = width * 0.9f / 1000.0f;
  float unit = std::min(scale, widest);
  std::vector<WatchBarPiece> pieces = piecesAt(bar, metrics, width, height, unit);
  // Without a least size or font metrics there is nothing to judge the labels by, so the first
  // layout stands.
  if (bar.leastText <= 0.0f || metrics.empty()) return pieces;
  // The last step is cut to land exactly on `widest`, which ends the loop even if the labels still
  // do not fit.
  while (!labelsRead(pieces, metrics, bar.leastText) && unit < widest) {
    unit = std::min(unit * 1.05f, widest);
    pieces = piecesAt(bar, metrics, width, height, unit);
  }
  return pieces;
}

WatchControl watchControlAt(const std::vector<WatchBarPiece>& pieces, glm::vec2 point) {
  WatchControl nearest = WatchControl::None;
  float best = std::numeric_limits<float>::max();
  for (const WatchBarPiece& p : pieces) {
    if (p.control == WatchControl::None) continue;
    // A drawn box wins at once, even if the touch area of an earlier piece also holds the point.
    if (p.rect.contains(point)) return p.control;
    if (!p.touchArea.contains(point)) continue;
    // Distance from the press to the closest point of the drawn box; on a tie the earlier piece
    // stays.
    const float d = glm::length(glm::clamp(point, p.rect.min, p.rect.max) - point);
    if (d < best) best = d, nearest = p.control;
  }
  return nearest;
}

void WatchBarView::draw(const WatchBar& bar, UiPainter& p, float width, float height, float scale) {
  pieces_ = layOutWatchBar(bar, p.font().metrics(), width, height, scale);
  const float r = 14.0f * scale;
  for (const WatchBarPiece& piece : pieces_) {
    // The radius is capped at half the height: at scale and unit 1 the track, 14 high, gets 7 and
    // so round ends.
    if (piece.fill.a > 0.0f) p.roundedRect(piece.rect, std::min(r, piece.rect.size().y * 0.5f), piece.fill);
    if (!piece.label.lines.empty()) p.text(piece.label, glm::vec2(0.0f), piece.ink);
  }
}

}  // namespace backends
