/*
 * Turns a laid-out list of UI items into shapes and text on a UiPainter, in list order, so later
 * items cover earlier ones. Each item is built from the back forward: its picture, panel or
 * default button face, then a toggle or slider, the focus frame and finally the label. The helpers
 * keep no state and work in window pixels with y growing upward, so larger y is higher on screen.
 * Sizes follow the list's scale, often with a floor in pixels so that thin parts survive in a
 * small window. Beginning and flushing the painter is left to the caller.
 */
#include "backends/gl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace backends {

namespace {

// Grey-out for controls that cannot be pressed.
glm::vec4 disabledLook(glm::vec4 c) {
  // The usual luma weights, so the grey is about as bright to the eye as the colour it replaces.
  float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  // Three quarters of the way to grey, then darker and fainter: opaque red (1, 0, 0) becomes about
  // (0.33, 0.16, 0.16) with alpha 0.75.
  return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(grey), 0.75f) * 0.7f, c.a * 0.75f);
}

void drawToggle(const presentation::UiItem& t, const UiRect& r, UiPainter& p, float scale) {
  // The switch sits at the box's left edge, centred in height. At scale 1 a box 80 high gives a
  // track 56 high and 100.8 wide.
  float h = std::min(r.size().y, 56.0f * scale);
  float w = h * 1.8f;
  UiRect track{{r.min.x, r.center().y - h * 0.5f}, {r.min.x + w, r.center().y + h * 0.5f}};
  glm::vec4 on(0.3f, 0.72f, 0.3f, 1.0f), off(0.35f, 0.35f, 0.38f, 1.0f);
  glm::vec4 c = t.on ? on : off;
  if (!t.usable) c = disabledLook(c);
  p.roundedRect(track, h * 0.5f, c);
  // Slightly smaller than the track's round end and concentric with it, so a rim of 0.08 of the
  // height shows around the knob.
  float knob = h * 0.42f;
  glm::vec2 at(t.on ? track.max.x - h * 0.5f : track.min.x + h * 0.5f, track.center().y);
  p.circle(at, knob, glm::vec4(0.96f, 0.96f, 0.94f, 1.0f), 24);
}

void drawSlider(const presentation::UiItem& s, const UiRect& r, UiPainter& p, float scale) {
  // Taken as a share from 0 to 1 and not clamped here; a value outside that would put the handle
  // beyond the track.
  const float f = s.fill;
  if (s.gauge) {
    // A bar to read, not a control: the whole box, filled from the left, with nothing to grab.
    const float radius = std::min(r.size().y * 0.5f, 8.0f * scale);
    p.roundedRect(r, radius, glm::vec4(0.12f, 0.12f, 0.14f, 0.85f));
    // An empty gauge shows no bar. Any other is at least two radii wide so its corners stay round:
    // in a 200 by 20 box at scale 1, a fill of 0.02 would be 4 pixels but is drawn as 16.
    if (f > 0.0f)
      p.roundedRect({r.min, {r.min.x + std::max(f * r.size().x, 2.0f * radius), r.max.y}}, radius,
                    glm::vec4(0.95f, 0.7f, 0.2f, 1.0f));
    return;
  }
  // The direction comes from the shape alone: a 40 by 200 box is vertical, while 50 by 70 still
  // counts as horizontal.
  bool vertical = r.size().y > r.size().x * 1.5f;
  // A quarter of the box's shorter extent in the vertical case, its height otherwise: 40 gives 10
  // pixels, and at scale 1 nothing goes below 6.
  float thick = std::max(6.0f * scale, (vertical ? r.size().x : r.size().y) * 0.25f);
  glm::vec4 track(0.12f, 0.12f, 0.14f, 0.85f), fill(0.95f, 0.7f, 0.2f, 1.0f), knob(0.98f, 0.97f, 0.92f, 1.0f);
  if (!s.usable) fill = disabledLook(fill), knob = disabledLook(knob);
  glm::vec2 handle;
  if (vertical) {
    float x = r.center().x;
    p.roundedRect({{x - thick * 0.5f, r.min.y}, {x + thick * 0.5f, r.max.y}}, thick * 0.5f, track);
    // Zero is at the bottom: with the box starting at 100 and 200 high, a fill of 0.25 puts the
    // handle at 150.
    float y = r.min.y + f * r.size().y;
    p.roundedRect({{x - thick * 0.5f, r.min.y}, {x + thick * 0.5f, y}}, thick * 0.5f, fill);
    handle = glm::vec2(x, y);
  } else {
    float y = r.center().y;
    p.roundedRect({{r.min.x, y - thick * 0.5f}, {r.max.x, y + thick * 0.5f}}, thick * 0.5f, track);
    float x = r.min.x + f * r.size().x;
    p.roundedRect({{r.min.x, y - thick * 0.5f}, {x, y + thick * 0.5f}}, thick * 0.5f, fill);
    handle = glm::vec2(x, y);
  }
  // The handle keeps a radius of at least 10 pixels at scale 1, however thin the track: a
  // thickness of 6 would give only 6.6.
  float radius = std::max(thick * 1.1f, 10.0f * scale);
  // The larger dark disc goes first, so 2 scaled pixels of it remain as a rim round the knob.
  p.circle(handle, radius + 2.0f * scale, glm::vec4(0, 0, 0, 0.35f), 24);
  p.circle(handle, radius, knob, 24);
}

// Pictures the scenes name, drawn from shapes. False for a name that has no drawing (a flat
// panel then stands for it).
bool drawSprite(const std::string& name, const UiRect& r, glm::vec4 c, UiPainter& p, float scale) {
  glm::vec2 m = r.center();
  float s = std::min(r.size().x, r.size().y);
  // Details drawn in ink are more opaque than their backing, so they stay visible on a faint
  // control: an alpha of 0.5 becomes 0.85.
  glm::vec4 ink(1.0f, 1.0f, 1.0f, std::min(1.0f, c.a + 0.35f));
  if (name == "crosshair") {
    // The arms run from 0.15 to 0.5 of the size, leaving the centre open. At 40 pixels they cover
    // 6 to 20 pixels from the middle and are 2.8 thick.
    float t = std::max(1.5f, s * 0.07f);
    glm::vec4 shade(0, 0, 0, c.a * 0.5f);
    // The dark copy goes first, one pixel right and down, and the coloured cross then covers most
    // of it.
    for (int k = 0; k < 2; ++k) {
      glm::vec4 col = k == 0 ? shade : glm::vec4(glm::vec3(c), c.a);
      glm::vec2 o = k == 0 ? glm::vec2(1.0f, -1.0f) : glm::vec2(0.0f);
      p.line(m + o + glm::vec2(-s * 0.5f, 0), m + o + glm::vec2(-s * 0.15f, 0), t, col);
      p.line(m + o + glm::vec2(s * 0.15f, 0), m + o + glm::vec2(s * 0.5f, 0), t, col);
      p.line(m + o + glm::vec2(0, -s * 0.5f), m + o + glm::vec2(0, -s * 0.15f), t, col);
      p.line(m + o + glm::vec2(0, s * 0.15f), m + o + glm::vec2(0, s * 0.5f), t, col);
    }
    return true;
  }
  if (name == "fire" || name == "zoom") {
    // This disc reaches past the coloured one above it and shows as a dark edge.
    p.circle(m, s * 0.46f, glm::vec4(0, 0, 0, c.a * 0.35f), 40);
    p.circle(m, s * 0.42f, c, 40);
    p.ring(m, s * 0.38f, s * 0.42f, glm::vec4(1, 1, 1, 0.5f * c.a), glm::vec4(1, 1, 1, 0.5f * c.a), 40);
    if (name == "fire") {
      // A cartridge standing upright.
      UiRect body{{m.x - s * 0.07f, m.y - s * 0.2f}, {m.x + s * 0.07f, m.y + s * 0.08f}};
      p.rect(body, glm::vec4(0.95f, 0.78f, 0.35f, ink.a));
      p.triangle({body.min.x, body.max.y}, {body.max.x, body.max.y}, {m.x, m.y + s * 0.24f},
                 glm::vec4(0.8f, 0.5f, 0.25f, ink.a));
      p.rect({{body.min.x - s * 0.015f, body.min.y - s * 0.03f}, {body.max.x + s * 0.015f, body.min.y}},
             glm::vec4(0.9f, 0.7f, 0.3f, ink.a));
    } else {
      glm::vec2 lens = m + glm::vec2(-s * 0.05f, s * 0.05f);
      p.ring(lens, s * 0.12f, s * 0.17f, ink, ink, 32);
      p.line(lens + glm::vec2(s * 0.12f, -s * 0.12f), lens + glm::vec2(s * 0.26f, -s * 0.26f), s * 0.07f, ink);
    }
    return true;
  }
  if (name.rfind("rifle_", 0) == 0) {
    p.roundedRect(r, 12.0f * scale, glm::vec4(glm::vec3(c) * 0.6f, c.a));
    p.gradient({{r.min.x, r.center().y}, r.max}, glm::vec4(1, 1, 1, 0.0f), glm::vec4(1, 1, 1, 0.08f));
    // The number follows the six characters of the prefix: "rifle_3" gives 3, and a name without
    // digits there gives 0. Odd numbers get a grey stock, even ones a brown one.
    int n = std::atoi(name.c_str() + 6);
    glm::vec4 wood = n % 2 ? glm::vec4(0.35f, 0.36f, 0.33f, 1) : glm::vec4(0.55f, 0.33f, 0.16f, 1);
    glm::vec4 metal(0.12f, 0.12f, 0.14f, 1);
    float w = r.size().x * 0.8f, x0 = r.min.x + r.size().x * 0.1f, y = r.center().y - r.size().y * 0.05f;
    float h = r.size().y;
    // Stock, barrel and scope, side on, muzzle to the right.
    p.triangle({x0, y - h * 0.16f}, {x0, y + h * 0.06f}, {x0 + w * 0.28f, y + h * 0.02f}, wood);
    p.triangle({x0, y - h * 0.16f}, {x0 + w * 0.28f, y + h * 0.02f}, {x0 + w * 0.3f, y - h * 0.05f}, wood);
    p.rect({{x0 + w * 0.26f, y - h * 0.05f}, {x0 + w * 0.62f, y + h * 0.04f}}, wood);
    p.rect({{x0 + w * 0.3f, y - h * 0.15f}, {x0 + w * 0.36f, y - h * 0.04f}}, wood);
    // The barrel's length cycles with the number: its end lies at 0.95, 0.97 or 0.99 of the
    // drawing's width for remainders 0, 1 and 2.
    p.rect({{x0 + w * 0.55f, y + h * 0.0f}, {x0 + w * (0.95f + 0.02f * (n % 3)), y + h * 0.025f}}, metal);
    p.rect({{x0 + w * 0.34f, y + h * 0.07f}, {x0 + w * 0.6f, y + h * 0.13f}}, metal);
    p.rect({{x0 + w * 0.31f, y + h * 0.06f}, {x0 + w * 0.35f, y + h * 0.14f}}, metal);
    p.rect({{x0 + w * 0.59f, y + h * 0.055f}, {x0 + w * 0.64f, y + h * 0.145f}}, metal);
    p.rect({{x0 + w * 0.4f, y + h * 0.04f}, {x0 + w * 0.42f, y + h * 0.07f}}, metal);
    p.rect({{x0 + w * 0.52f, y + h * 0.04f}, {x0 + w * 0.54f, y + h * 0.07f}}, metal);
    return true;
  }
  if (name == "check") {
    float t = std::max(2.0f, s * 0.14f);
    // With y upward, b is the low corner of the tick: a short stroke falls to it and a long one
    // rises from it to e.
    glm::vec2 a(m.x - s * 0.32f, m.y), b(m.x - s * 0.08f, m.y - s * 0.26f), e(m.x + s * 0.34f, m.y + s * 0.3f);
    p.circle(m, s * 0.5f, glm::vec4(0, 0, 0, 0.55f * c.a), 24);
    p.line(a, b, t, c);
    p.line(b, e, t, c);
    return true;
  }
  if (name == "hit_marker") {
    // Four strokes round the point of aim, leaving it clear, with a dark rim to read on snow.
    const float t = std::max(2.0f, s * 0.08f);
    // Each d points along a diagonal. At a size of 50 a stroke runs from 8 to 21 pixels off the
    // centre on both axes, and the wider dark line beneath shows 0.4 of the thickness on each
    // side.
    for (glm::vec2 d : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
      const glm::vec2 a = m + d * (s * 0.16f), b = m + d * (s * 0.42f);
      p.line(a, b, t * 1.8f, glm::vec4(0, 0, 0, 0.5f * c.a));
      p.line(a, b, t, c);
    }
    return true;
  }
  if (name == "highlight") {
    p.frame(r, std::max(2.0f, 6.0f * scale), c);
    return true;
  }
  if (name == "lock") {
    glm::vec2 b0(m.x - s * 0.3f, r.min.y + s * 0.1f), b1(m.x + s * 0.3f, m.y + s * 0.05f);
    // The ring is centred on the body's top edge and drawn before it, so in a square box the body
    // covers the lower half and leaves the arch of the shackle.
    p.ring({m.x, b1.y}, s * 0.17f, s * 0.25f, c, c, 24);
    p.roundedRect({b0, b1}, s * 0.06f, c);
    p.circle({m.x, (b0.y + b1.y) * 0.5f}, s * 0.06f, glm::vec4(0, 0, 0, 0.6f), 12);
    return true;
  }
  if (name == "menu_background" || name == "splash") {
    // Dusk over two ridges of hills with a line of pines.
    p.gradient(r, glm::vec4(glm::vec3(c) * 0.8f, c.a),
               glm::vec4(glm::mix(glm::vec3(c), glm::vec3(0.55f, 0.7f, 0.75f), 0.6f), c.a));
    float W = r.size().x, H = r.size().y;
    // The far ridge is painted first, lighter and higher; the near one then overlaps its foot,
    // darker and lower.
    for (int layer = 0; layer < 2; ++layer) {
      glm::vec4 hill(glm::vec3(c) * (layer == 0 ? 0.75f : 0.5f), c.a);
      float base = r.min.y + H * (layer == 0 ? 0.3f : 0.18f);
      int n = 24;
      for (int i = 0; i < n; ++i) {
        float xa = r.min.x + W * i / n, xb = r.min.x + W * (i + 1) / n;
        // Neighbouring strips take the height of their shared edge from this same function, so the
        // ridge has no steps. The wave depends on the window's x, not on the distance from the
        // picture's left edge.
        auto hy = [&](float x) { return base + H * 0.06f * std::sin(x / W * (layer ? 9.0f : 5.0f) + layer); };
        p.triangle({xa, r.min.y}, {xb, r.min.y}, {xb, hy(xb)}, hill);
        p.triangle({xa, r.min.y}, {xb, hy(xb)}, {xa, hy(xa)}, hill);
      }
      if (layer == 1)
        for (int k = 0; k < 30; ++k) {
          // The remainder runs 0, 2, 4, 1, 3 and repeats, so tree heights vary from 0.07 to 0.102
          // of the picture without any random numbers.
          float x = r.min.x + W * (k + 0.5f) / 30.0f, th = H * (0.07f + 0.04f * ((k * 7) % 5) / 5.0f);
          // Repeats the near ridge's curve from hy() with layer 1; the two must change together or
          // the trees leave the ground. The 2 pixels sink their feet into the hill.
          float y = base + H * 0.06f * std::sin(x / W * 9.0f + 1) - 2;
          p.triangle({x - th * 0.22f, y}, {x + th * 0.22f, y}, {x, y + th}, glm::vec4(glm::vec3(c) * 0.35f, c.a));
        }
    }
    return true;
  }
  if (name == "help_rotate" || name == "help_move") {
    p.roundedRect(r, 16.0f * scale, c);
    float rr = s * 0.25f;
    if (name == "help_rotate") {
      // The arrowhead below sits on the ring's right side and points up, which makes the plain
      // ring read as a turn.
      p.ring(m, rr * 0.85f, rr, ink, ink, 40);
      p.triangle(m + glm::vec2(rr * 0.92f, rr * 0.35f), m + glm::vec2(rr * 0.65f, -rr * 0.05f),
                 m + glm::vec2(rr * 1.2f, -rr * 0.05f), ink);
    } else {
      for (int k = 0; k < 4; ++k) {
        glm::vec2 d = k == 0   ? glm::vec2(0, 1)
                      : k == 1 ? glm::vec2(0, -1)
                      : k == 2 ? glm::vec2(1, 0)
                               : glm::vec2(-1, 0);
        // The perpendicular of d spreads the arrowhead's base. The shaft ends at 0.8 of the arm,
        // inside the head that starts at 0.7, so no gap shows between them.
        glm::vec2 n(-d.y, d.x);
        p.line(m, m + d * rr * 0.8f, s * 0.04f, ink);
        p.triangle(m + d * rr, m + d * rr * 0.7f + n * rr * 0.18f, m + d * rr * 0.7f - n * rr * 0.18f, ink);
      }
    }
    return true;
  }
  return false;
}

}  // namespace

void UiRenderer::draw(const presentation::UiList& list, UiPainter& p) {
  const float scale = list.scale;
  for (const presentation::UiItem& item : list.items) {
    const UiRect& r = item.rect;
    const bool button = item.control == presentation::UiControl::Button;
    const bool toggle = item.control == presentation::UiControl::Toggle;
    const bool pressed = item.pressed;
    // At scale 1 a button 50 high gets corners of 11 pixels and one 100 high stops at 18; other
    // items keep square corners.
    float radius = (button || toggle) ? std::min(r.size().y * 0.22f, 18.0f * scale) : 0.0f;

    // The test does the drawing itself: when drawSprite() knows the name the picture is already
    // painted, and only an unknown name goes on to the flat panel.
    if (item.image && !item.sprite.empty() &&
        drawSprite(item.sprite, r, item.color * (pressed ? glm::vec4(0.7f, 0.7f, 0.7f, 1) : glm::vec4(1)), p, scale)) {
      // drawn as its picture
    } else if (item.image) {
      glm::vec4 c = item.color;
      if (pressed) c = glm::vec4(glm::vec3(c) * 0.7f, c.a);
      if (item.dimmed) c = disabledLook(c);
      // Nearly invisible buttons get neither shadow nor lit edge, so a transparent touch area
      // stays unseen. The alpha tested is the one after dimming: 0.25 becomes 0.1875 and falls
      // below the limit.
      if (button && c.a > 0.2f)
        p.roundedRect({r.min - glm::vec2(0, 3.0f * scale), r.max}, radius, glm::vec4(0, 0, 0, 0.3f * c.a));
      p.roundedRect(r, radius, c);
      if (button && c.a > 0.2f && !pressed)  // a lit top edge: reads as something to press
        p.roundedRect({{r.min.x, r.max.y - std::max(2.0f, 4.0f * scale)}, r.max}, radius * 0.5f,
                      glm::vec4(1, 1, 1, 0.18f * c.a));
    } else if (button) {
      glm::vec4 bottom(0.14f, 0.3f, 0.16f, 0.95f), top(0.24f, 0.46f, 0.26f, 0.95f);
      // The swap puts the lighter green below and the darker above, and the lower half is then
      // darkened a little, so the face looks pushed in.
      if (pressed) std::swap(bottom, top), bottom *= glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
      if (item.dimmed) bottom = disabledLook(bottom), top = disabledLook(top);
      // Reaches 3 scaled pixels below the face, which goes over it and leaves only that lower edge
      // in shadow.
      p.roundedRect({r.min - glm::vec2(0, 3.0f * scale), r.max}, radius, glm::vec4(0, 0, 0, 0.35f));
      // The whole face takes the bottom colour first; the top colour then covers the upper half,
      // giving two flat bands.
      p.roundedRect(r, radius, bottom);
      p.roundedRect({{r.min.x, r.center().y}, r.max}, radius, top);
    }
    // Toggles and sliders are painted over whatever backdrop the item had, not instead of it.
    if (toggle) drawToggle(item, r, p, scale);
    if (item.control == presentation::UiControl::Slider) drawSlider(item, r, p, scale);
    // The focus of the d-pad and the arrows: a bright frame just outside the control.
    if (item.focused) {
      const glm::vec2 out(std::max(3.0f, 8.0f * scale));
      p.frame({r.min - out, r.max + out}, std::max(2.0f, 5.0f * scale), glm::vec4(1.0f, 0.85f, 0.3f, 1.0f));
    }
    if (item.text) {
      const presentation::UiText& text = *item.text;
      // The shared step for rim and shadow: 1.5 pixels at scale 1, never under 1, so that the
      // copies stay apart from the label.
      const float unit = std::max(1.0f, scale * 1.5f);
      if (text.outline) {
        // A thin dark rim keeps light text readable on snow and a bright sky.
        const glm::vec4 rim(0, 0, 0, 0.5f * text.color.a);
        // Four copies shifted left, right, down and up form the rim; they must precede the label,
        // which would otherwise be covered.
        for (glm::vec2 d : {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1)})
          p.text(text, d * unit, rim);
      }
      // A soft shadow keeps white labels readable over the sky and snow.
      p.text(text, glm::vec2(1.5f, -1.5f) * unit, glm::vec4(0, 0, 0, 0.45f * text.color.a));
      // Last and unshifted, so the label lies over its rim and shadow.
      p.text(text, glm::vec2(0.0f), item.dimmed ? disabledLook(text.color) : text.color);
    }
  }
}

}  // namespace backends
