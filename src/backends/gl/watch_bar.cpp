#include "backends/gl/watch_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace backends {

namespace {

const glm::vec4 kWhite(1, 1, 1, 1);
const glm::vec4 kGold(1.0f, 0.85f, 0.35f, 1);
const glm::vec4 kButton(0.3f, 0.3f, 0.35f, 0.95f);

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
    return UiRect{{width * 0.5f + x0 * scale, height - y1 * scale}, {width * 0.5f + x1 * scale, height - y0 * scale}};
  };
  const float r = 14.0f * scale;
  p.roundedRect(box(-500, 10, 500, 104), r, glm::vec4(0, 0, 0, 0.7f));
  p.textBox("REPLAY", box(-485, 14, -310, 100), 40.0f * scale, kGold, TextAlign::Center);
  slower_ = box(-300, 20, -200, 94);
  faster_ = box(-60, 20, 40, 94);
  leave_ = box(300, 20, 485, 94);
  p.roundedRect(slower_, r, kButton);
  p.textBox("\u00ab", slower_, 52.0f * scale, kWhite, TextAlign::Center);
  p.textBox(speedLabel(bar.speed), box(-195, 14, -65, 100), 48.0f * scale, kWhite, TextAlign::Center);
  p.roundedRect(faster_, r, kButton);
  p.textBox("\u00bb", faster_, 52.0f * scale, kWhite, TextAlign::Center);
  UiRect track = box(60, 50, 280, 64);
  p.roundedRect(track, 6.0f * scale, glm::vec4(1, 1, 1, 0.25f));
  track.max.x = track.min.x + track.size().x * std::clamp(bar.progress, 0.0f, 1.0f);
  p.roundedRect(track, 6.0f * scale, kGold);
  p.roundedRect(leave_, r, glm::vec4(0.7f, 0.2f, 0.15f, 0.95f));
  p.textBox("LEAVE", leave_, 40.0f * scale, kWhite, TextAlign::Center);
}

WatchControl WatchBarView::controlAt(glm::vec2 point) const {
  if (!shown_) return WatchControl::None;
  if (slower_.contains(point)) return WatchControl::Slower;
  if (faster_.contains(point)) return WatchControl::Faster;
  if (leave_.contains(point)) return WatchControl::Leave;
  return WatchControl::None;
}

}  // namespace backends
