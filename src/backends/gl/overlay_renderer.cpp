/*
 * Paints what lies beneath and above the UI: scope, crosshair and bullet-view framing below;
 * loading screen, banners, full-screen ads and frame figures on top. drawOverUi() also records the
 * close and skip areas and whether an ad covers the game, and click() and press() answer from that
 * record, so they reflect the last frame drawn. Coordinates are pixels with y growing upward.
 */
#include "backends/gl/overlay_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace backends {

namespace {
const glm::vec4 kBlack(0, 0, 0, 1);
const glm::vec4 kWhite(1, 1, 1, 1);
}  // namespace

void OverlayRenderer::drawUnderUi(const presentation::RenderList& list, UiPainter& p, float scale,
                                  bool sceneCrosshair) {
  if (!list.hasCamera) return;
  const presentation::WorldView& world = list.view;
  float w = float(list.camera.width), h = float(list.camera.height);
  glm::vec2 c(w * 0.5f, h * 0.5f);
  if (list.scope) {
    // The camera already turns with the sway, so the reticle stays centred on where the shot goes
    // and the world drifts behind it.
    const glm::vec2 at = c;
    // The lens radius is 46% of the shorter side, 331 pixels at 1280 by 720. The black ring
    // reaches out to twice the longer side, so the window's corners are covered too.
    float r = std::min(w, h) * 0.46f;
    p.ring(at, r, std::max(w, h) * 2.0f, kBlack, kBlack, 72);
    // Darkens the lens edge gradually, from clear at 82% of the radius to nearly black at the rim.
    p.ring(at, r * 0.82f, r, glm::vec4(0, 0, 0, 0), glm::vec4(0, 0, 0, 0.9f), 72);
    glm::vec4 ink(0.02f, 0.02f, 0.02f, 0.95f);
    float thin = std::max(1.0f, 1.6f * scale), thick = std::max(2.0f, 6.0f * scale);
    // Three thick arms, left, right and below, stop at 12% of the radius; thin lines cross the
    // middle, and the upper arm stays thin to the rim.
    p.line(at - glm::vec2(r, 0), at - glm::vec2(r * 0.12f, 0), thick, ink);
    p.line(at + glm::vec2(r * 0.12f, 0), at + glm::vec2(r, 0), thick, ink);
    p.line(at - glm::vec2(0, r), at - glm::vec2(0, r * 0.12f), thick, ink);
    p.line(at - glm::vec2(r * 0.12f, 0), at + glm::vec2(r * 0.12f, 0), thin, ink);
    p.line(at - glm::vec2(0, r * 0.12f), at + glm::vec2(0, r), thin, ink);
    // Four marks below the centre, 7% of the radius apart. Odd ones reach 2% of the radius to
    // either side and even ones 4%, so they can be told apart.
    for (int k = 1; k <= 4; ++k) {
      float y = r * 0.07f * k;
      p.line(at - glm::vec2(r * 0.02f * (k % 2 ? 1 : 2), y), at + glm::vec2(r * 0.02f * (k % 2 ? 1 : 2), -y), thin,
             ink);
    }
    p.circle(at, std::max(1.5f, 3.0f * scale), glm::vec4(0.9f, 0.1f, 0.05f, 0.95f), 12);
    // A pale flash over the window for the first 0.06 s after a shot.
    if (world.sinceShot < 0.06f) p.rect({{0, 0}, {w, h}}, glm::vec4(1.0f, 0.9f, 0.7f, 0.25f));
  } else if (world.armed && !world.bulletView && !sceneCrosshair) {
    // A small crosshair dot for hip aim.
    p.circle(c, std::max(2.0f, 3.5f * scale), glm::vec4(0, 0, 0, 0.5f), 12);
    p.circle(c, std::max(1.2f, 2.0f * scale), glm::vec4(1, 1, 1, 0.85f), 12);
  }
  if (world.bulletView) {
    float bar = h * 0.1f;
    p.rect({{0, 0}, {w, bar}}, kBlack);
    p.rect({{0, h - bar}, {w, h}}, kBlack);
    p.ring(c, std::min(w, h) * 0.35f, std::max(w, h), glm::vec4(0.2f, 0.12f, 0.0f, 0.0f),
           glm::vec4(0.2f, 0.12f, 0.0f, 0.45f), 48);
  }
}

void OverlayRenderer::drawOverUi(const presentation::RenderList& list, UiPainter& p, float scale,
                                 const FrameFigures* figures) {
  const presentation::Overlays& overlays = list.overlays;
  const float w = float(list.width), h = float(list.height);
  // Cleared on each call so that an ad gone from the list leaves no live control behind. videoUp_
  // is kept until the video branch, which needs the previous frame's value to notice a new
  // showing.
  modal_ = false;
  closeRect_ = skipRect_ = UiRect{};

  if (overlays.loading) {
    p.gradient({{0, 0}, {w, h}}, glm::vec4(0.05f, 0.08f, 0.05f, 1), glm::vec4(0.12f, 0.18f, 0.1f, 1));
    p.textBox("Loading...", {{0, h * 0.45f}, {w, h * 0.6f}}, 64.0f * scale, kWhite, TextAlign::Center);
    UiRect bar{{w * 0.25f, h * 0.35f}, {w * 0.75f, h * 0.35f + 24.0f * scale}};
    p.roundedRect(bar, 12.0f * scale, glm::vec4(0, 0, 0, 0.6f));
    p.roundedRect({bar.min, {bar.min.x + bar.size().x * std::clamp(*overlays.loading, 0.0f, 1.0f), bar.max.y}},
                  12.0f * scale, glm::vec4(0.95f, 0.7f, 0.2f, 1));
  }

  // Banners, placed and laid out by the presentation layer.
  for (const presentation::Overlays::Banner& o : overlays.banners) {
    const presentation::PixelRect& a = o.rect;
    // The banner's rectangle counts y from the top, so it is flipped: y 10 and height 50 in a 720
    // pixel window become 660 to 710. Its icon, badge and texts are used as they come.
    UiRect r{{a.x, h - (a.y + a.height)}, {a.x + a.width, h - a.y}};
    p.rect({r.min - glm::vec2(2), r.max + glm::vec2(2)}, glm::vec4(0, 0, 0, 0.5f));
    p.gradient(r, glm::vec4(0.93f, 0.93f, 0.9f, 1), glm::vec4(1, 1, 0.98f, 1));
    p.roundedRect(o.icon, o.icon.size().y * 0.2f, glm::vec4(0.85f, 0.45f, 0.1f, 1));
    p.rect(o.badge, glm::vec4(0.95f, 0.75f, 0.1f, 1));
    for (const presentation::UiText& t : o.texts) p.text(t, glm::vec2(0.0f), t.color);
  }

  // Full-screen interstitial with its close control.
  if (overlays.interstitial) {
    modal_ = true;
    p.rect({{0, 0}, {w, h}}, glm::vec4(0, 0, 0, 0.85f));
    UiRect card{{w * 0.15f, h * 0.12f}, {w * 0.85f, h * 0.88f}};
    p.gradient(card, glm::vec4(0.1f, 0.22f, 0.35f, 1), glm::vec4(0.2f, 0.45f, 0.6f, 1));
    p.textBox("Summit Gear", {{card.min.x, card.center().y}, {card.max.x, card.max.y - 40 * scale}}, 110.0f * scale,
              kWhite, TextAlign::Center);
    p.textBox("Boots, packs and jackets for every trail.\nThis is an ad.",
              {{card.min.x, card.min.y + 60 * scale}, {card.max.x, card.center().y}}, 44.0f * scale,
              glm::vec4(0.9f, 0.95f, 1, 1), TextAlign::Center);
    float cs = 90.0f * scale;
    // Set in from the card's upper right corner. The whole square takes clicks, though the disc
    // drawn in it is round.
    closeRect_ = {{card.max.x - cs - 16 * scale, card.max.y - cs - 16 * scale},
                  {card.max.x - 16 * scale, card.max.y - 16 * scale}};
    p.circle(closeRect_.center(), cs * 0.5f, glm::vec4(0, 0, 0, 0.7f), 32);
    p.line(closeRect_.center() - glm::vec2(cs * 0.2f), closeRect_.center() + glm::vec2(cs * 0.2f), 6 * scale + 1,
           kWhite);
    p.line(closeRect_.center() + glm::vec2(-cs * 0.2f, cs * 0.2f),
           closeRect_.center() + glm::vec2(cs * 0.2f, -cs * 0.2f), 6 * scale + 1, kWhite);
  }

  // Video with its countdown; a rewarded video only pays when watched, its skip closes it unpaid.
  if (overlays.video) {
    const presentation::Overlays::Video& video = *overlays.video;
    double now = overlays.unscaledTime;
    // The clock starts when no video was up in the last frame or when the placement changes. It
    // runs on unscaled time, so the countdown goes on while the game's time scale is 0.
    if (!videoUp_ || videoPlacement_ != video.placement) videoStart_ = now, videoPlacement_ = video.placement;
    videoUp_ = true;
    modal_ = true;
    float elapsed = static_cast<float>(now - videoStart_);
    // A length of 0 or less means no known end: the label then has no countdown and the progress
    // bar stays empty.
    float left = video.length > 0 ? std::max(0.0f, video.length - elapsed) : 0.0f;
    float t = elapsed;
    p.gradient({{0, 0}, {w, h}}, glm::vec4(0.05f + 0.05f * std::sin(t), 0.1f, 0.2f, 1),
               glm::vec4(0.3f, 0.15f + 0.1f * std::sin(t * 0.7f), 0.35f, 1));
    for (int k = 0; k < 6; ++k) {
      // Six discs start a sixth of the width apart, drift right and wrap round to the left edge.
      float x = std::fmod(t * 120.0f * scale + k * w / 6.0f, w);
      p.circle({x, h * (0.3f + 0.08f * k)}, (30 + 10 * k) * scale, glm::vec4(1, 1, 1, 0.08f), 24);
    }
    p.textBox("Wild Waters Resort", {{0, h * 0.5f}, {w, h * 0.7f}}, 96.0f * scale, kWhite, TextAlign::Center);
    p.textBox("Video ad", {{0, h * 0.4f}, {w, h * 0.5f}}, 40.0f * scale, glm::vec4(1, 1, 1, 0.8f), TextAlign::Center);
    // Told by the showing itself: the pause and end videos use the rewarded placement but pay nothing.
    bool rewarded = video.rewarded;
    // A rewarded video can be closed at once; others hold their skip for 5 seconds.
    skipAllowed_ = rewarded || elapsed >= 5.0f;
    char label[64];
    if (video.length > 0)
      std::snprintf(label, sizeof label, rewarded ? "Reward in %d s" : "Ends in %d s", int(std::ceil(left)));
    else
      std::snprintf(label, sizeof label, "%s", rewarded ? "Watch to the end for the reward" : "Video");
    p.textBox(label, {{30 * scale, h - 110 * scale}, {w * 0.5f, h - 30 * scale}}, 40.0f * scale, kWhite,
              TextAlign::Left);
    skipRect_ = {{w - 300 * scale, 40 * scale}, {w - 40 * scale, 130 * scale}};
    char skip[32];
    if (skipAllowed_)
      std::snprintf(skip, sizeof skip, rewarded ? "Close" : "Skip >");
    else
      std::snprintf(skip, sizeof skip, "Skip in %d", int(std::ceil(5.0f - elapsed)));
    p.roundedRect(skipRect_, 12 * scale, glm::vec4(0, 0, 0, skipAllowed_ ? 0.75f : 0.4f));
    p.textBox(skip, skipRect_, 40.0f * scale, glm::vec4(1, 1, 1, skipAllowed_ ? 1.0f : 0.6f), TextAlign::Center);
    float progress = video.length > 0 ? std::min(1.0f, elapsed / video.length) : 0.0f;
    p.rect({{0, 0}, {w * progress, 8 * scale + 2}}, glm::vec4(0.95f, 0.75f, 0.1f, 1));
  } else {
    // Forgetting the showing makes the next video start its clock afresh, even with the same
    // placement.
    videoUp_ = false;
  }

  if (figures) {
    char line[160];
    // A 20 ms frame reads as 50 fps; an unmeasured time of 0 shows 0 rather than dividing by it.
    std::snprintf(line, sizeof line, "%.1f ms  %.0f fps   draw calls %d   triangles %d   models %d", figures->frameMs,
                  figures->frameMs > 0 ? 1000.0f / figures->frameMs : 0.0f, figures->drawCalls, figures->triangles,
                  figures->instances);
    UiRect box{{8, h - 40}, {8 + 640, h - 8}};
    p.rect(box, glm::vec4(0, 0, 0, 0.6f));
    p.text(line, {box.min.x + 8, box.min.y + 10}, 20.0f, glm::vec4(0.6f, 1.0f, 0.6f, 1));
  }
}

// While an ad covers the game, a point that hits no control is reported as Swallowed rather than
// None, so the caller can keep it from the game. The width test rules out the cleared close area,
// an empty rectangle that could otherwise match a point lying on it.
presentation::OverlayClick OverlayRenderer::click(glm::vec2 point) const {
  if (!modal_) return presentation::OverlayClick::None;
  if (closeRect_.contains(point) && closeRect_.size().x > 0) return presentation::OverlayClick::CloseInterstitial;
  if (videoUp_ && skipAllowed_ && skipRect_.contains(point)) return presentation::OverlayClick::SkipVideo;
  return presentation::OverlayClick::Swallowed;
}

// Sends the control's centre through click(), so a key obeys the same rules as the pointer:
// pressing before the skip is allowed gives Swallowed. With no ad up, modal_ is false and the
// off-window point comes back as None.
presentation::OverlayClick OverlayRenderer::press() const {
  if (closeRect_.size().x > 0) return click(closeRect_.center());
  if (videoUp_) return click(skipRect_.center());
  return click({-1.0f, -1.0f});
}

}  // namespace backends
