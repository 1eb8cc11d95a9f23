/*
 * Paints the flat layers on both sides of the UI: the aiming and bullet-view effects below it, and
 * the loading screen, banners, full-screen ad and figures above it. Both passes only add shapes to
 * a painter the caller has begun and will flush, and they keep no state, so a later shape covers
 * an earlier one. The first pass measures by the camera's size and needs a camera; the second uses
 * the list's own size and also works for menus without one.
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
    // On a 1280 × 720 view r is about 331 pixels. The black ring from there outwards reaches 2560
    // pixels, far beyond the corners, so all outside the scope is covered.
    float r = std::min(w, h) * 0.46f;
    p.ring(at, r, std::max(w, h) * 2.0f, kBlack, kBlack, 72);
    // Shades the outer 18% of the lens from clear to nearly black, which softens the edge against
    // the black surround.
    p.ring(at, r * 0.82f, r, glm::vec4(0, 0, 0, 0), glm::vec4(0, 0, 0, 0.9f), 72);
    glm::vec4 ink(0.02f, 0.02f, 0.02f, 0.95f);
    // The lower bounds keep the lines visible in small windows: at scale 0.5 the thin line stays 1
    // pixel wide instead of 0.8.
    float thin = std::max(1.0f, 1.6f * scale), thick = std::max(2.0f, 6.0f * scale);
    // Three thick posts stop at 0.12 r from the centre; the thin lines cross the gap, and the
    // upright one runs on to the rim on the side without a post.
    p.line(at - glm::vec2(r, 0), at - glm::vec2(r * 0.12f, 0), thick, ink);
    p.line(at + glm::vec2(r * 0.12f, 0), at + glm::vec2(r, 0), thick, ink);
    p.line(at - glm::vec2(0, r), at - glm::vec2(0, r * 0.12f), thick, ink);
    p.line(at - glm::vec2(r * 0.12f, 0), at + glm::vec2(r * 0.12f, 0), thin, ink);
    p.line(at - glm::vec2(0, r * 0.12f), at + glm::vec2(0, r), thin, ink);
    // Marks 0.07 r apart along the post on the negative y side; both ends get the same -y, which
    // keeps them level. Odd marks reach 0.02 r to each side and even ones 0.04 r, so every second
    // one is longer.
    for (int k = 1; k <= 4; ++k) {
      float y = r * 0.07f * k;
      p.line(at - glm::vec2(r * 0.02f * (k % 2 ? 1 : 2), y), at + glm::vec2(r * 0.02f * (k % 2 ? 1 : 2), -y), thin,
             ink);
    }
    p.circle(at, std::max(1.5f, 3.0f * scale), glm::vec4(0.9f, 0.1f, 0.05f, 0.95f), 12);
    // Drawn last, so the brief flash after a shot tints the reticle as well.
    if (world.sinceShot < 0.06f) p.rect({{0, 0}, {w, h}}, glm::vec4(1.0f, 0.9f, 0.7f, 0.25f));
  } else if (world.armed && !world.bulletView && !sceneCrosshair) {
    // A small crosshair dot for hip aim.
    p.circle(c, std::max(2.0f, 3.5f * scale), glm::vec4(0, 0, 0, 0.5f), 12);
    // The larger dark dot beneath leaves a rim, 1.5 pixels at scale 1, so the white one shows on
    // bright ground too.
    p.circle(c, std::max(1.2f, 2.0f * scale), glm::vec4(1, 1, 1, 0.85f), 12);
  }
  if (world.bulletView) {
    float bar = h * 0.1f;
    p.rect({{0, 0}, {w, bar}}, kBlack);
    p.rect({{0, h - bar}, {w, h}}, kBlack);
    // The outer radius is the longer side, always more than half the diagonal, so the tint's outer
    // edge stays off the screen.
    p.ring(c, std::min(w, h) * 0.35f, std::max(w, h), glm::vec4(0.2f, 0.12f, 0.0f, 0.0f),
           glm::vec4(0.2f, 0.12f, 0.0f, 0.45f), 48);
  }
}

void OverlayRenderer::drawOverUi(const presentation::RenderList& list, UiPainter& p, float scale,
                                 const FrameFigures* figures) {
  const presentation::Overlays& overlays = list.overlays;
  const float w = float(list.width), h = float(list.height);

  // Tests whether a progress is given, not its value: loading at 0 still covers the screen.
  if (overlays.loading) {
    p.gradient({{0, 0}, {w, h}}, glm::vec4(0.05f, 0.08f, 0.05f, 1), glm::vec4(0.12f, 0.18f, 0.1f, 1));
    p.textBox("Loading...", {{0, h * 0.45f}, {w, h * 0.6f}}, 64.0f * scale, kWhite, TextAlign::Center);
    UiRect bar{{w * 0.25f, h * 0.35f}, {w * 0.75f, h * 0.35f + 24.0f * scale}};
    p.roundedRect(bar, 12.0f * scale, glm::vec4(0, 0, 0, 0.6f));
    // On a 1280 pixel width the bar runs from 320 to 960, so a progress of 0.25 fills it up to
    // 480.
    p.roundedRect({bar.min, {bar.min.x + bar.size().x * std::clamp(*overlays.loading, 0.0f, 1.0f), bar.max.y}},
                  12.0f * scale, glm::vec4(0.95f, 0.7f, 0.2f, 1));
  }

  // Banners, placed and laid out by the presentation layer.
  for (const presentation::Overlays::Banner& o : overlays.banners) {
    const presentation::PixelRect& a = o.rect;
    // The banner's rect counts y from the opposite edge to the painter: with h = 720, a y of 20
    // and a height of 100 become 600 to 700. Its icon, badge and texts are used as they come, so
    // they must not be flipped again.
    UiRect r{{a.x, h - (a.y + a.height)}, {a.x + a.width, h - a.y}};
    p.rect({r.min - glm::vec2(2), r.max + glm::vec2(2)}, glm::vec4(0, 0, 0, 0.5f));
    p.gradient(r, glm::vec4(0.93f, 0.93f, 0.9f, 1), glm::vec4(1, 1, 0.98f, 1));
    p.roundedRect(o.icon, o.icon.size().y * 0.2f, glm::vec4(0.85f, 0.45f, 0.1f, 1));
    p.rect(o.badge, glm::vec4(0.95f, 0.75f, 0.1f, 1));
    for (const presentation::UiText& t : o.texts) p.text(t, glm::vec2(0.0f), t.color);
  }

  // A full-screen ad: the interstitial's card with its close control, or the video with its
  // countdown and skip control, as the presentation layer laid them out.
  if (overlays.fullScreen) {
    const presentation::Overlays::FullScreen& ad = *overlays.fullScreen;
    const UiRect& c = ad.control;
    if (ad.kind == presentation::Overlays::FullScreen::Kind::Interstitial) {
      p.rect({{0, 0}, {w, h}}, glm::vec4(0, 0, 0, 0.85f));
      p.gradient(ad.card, glm::vec4(0.1f, 0.22f, 0.35f, 1), glm::vec4(0.2f, 0.45f, 0.6f, 1));
      for (const presentation::UiText& t : ad.texts) p.text(t, glm::vec2(0.0f), t.color);
      // The cross is sized by the control's height alone: 60 pixels give a disc of radius 30 and
      // arms reaching 12 pixels each way.
      const float cs = c.size().y;
      p.circle(c.center(), cs * 0.5f, glm::vec4(0, 0, 0, 0.7f), 32);
      p.line(c.center() - glm::vec2(cs * 0.2f), c.center() + glm::vec2(cs * 0.2f), 6 * scale + 1, kWhite);
      p.line(c.center() + glm::vec2(-cs * 0.2f, cs * 0.2f), c.center() + glm::vec2(cs * 0.2f, -cs * 0.2f),
             6 * scale + 1, kWhite);
    } else {
      const float t = ad.elapsed;
      p.gradient({{0, 0}, {w, h}}, glm::vec4(0.05f + 0.05f * std::sin(t), 0.1f, 0.2f, 1),
                 glm::vec4(0.3f, 0.15f + 0.1f * std::sin(t * 0.7f), 0.35f, 1));
      for (int k = 0; k < 6; ++k) {
        // The discs start a sixth of the width apart, drift at one speed and wrap round to the
        // left edge once their centre passes the right one.
        float x = std::fmod(t * 120.0f * scale + k * w / 6.0f, w);
        p.circle({x, h * (0.3f + 0.08f * k)}, (30 + 10 * k) * scale, glm::vec4(1, 1, 1, 0.08f), 24);
      }
      p.roundedRect(c, 12 * scale, glm::vec4(0, 0, 0, ad.controlReady ? 0.75f : 0.4f));
      for (const presentation::UiText& text : ad.texts) p.text(text, glm::vec2(0.0f), text.color);
      p.rect({{0, 0}, {w * ad.progress, 8 * scale + 2}}, glm::vec4(0.95f, 0.75f, 0.1f, 1));
    }
  }

  if (figures) {
    char line[160];
    // A frame time of 0 shows 0 fps instead of dividing by it; 20 ms gives 50.
    std::snprintf(line, sizeof line, "%.1f ms  %.0f fps   draw calls %d   triangles %d   models %d", figures->frameMs,
                  figures->frameMs > 0 ? 1000.0f / figures->frameMs : 0.0f, figures->drawCalls, figures->triangles,
                  figures->instances);
    // Placed in plain pixels, without the UI's scale, so the figures keep their size in every
    // window.
    UiRect box{{8, h - 40}, {8 + 640, h - 8}};
    p.rect(box, glm::vec4(0, 0, 0, 0.6f));
    p.text(line, {box.min.x + 8, box.min.y + 10}, 20.0f, glm::vec4(0.6f, 1.0f, 0.6f, 1));
  }
}

}  // namespace backends
