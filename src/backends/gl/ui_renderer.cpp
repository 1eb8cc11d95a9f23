#include "backends/gl/ui_renderer.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui.h"

namespace backends {

namespace {

glm::vec4 rgba(glm::vec3 c, float a) { return glm::vec4(glm::clamp(c, 0.0f, 1.0f), glm::clamp(a, 0.0f, 1.0f)); }

// Grey-out for controls that cannot be pressed.
glm::vec4 disabledLook(glm::vec4 c) {
  float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(grey), 0.75f) * 0.7f, c.a * 0.75f);
}

void drawToggle(const engine::Toggle& t, const UiRect& r, UiPainter& p, float scale) {
  float h = std::min(r.size().y, 56.0f * scale);
  float w = h * 1.8f;
  UiRect track{{r.min.x, r.center().y - h * 0.5f}, {r.min.x + w, r.center().y + h * 0.5f}};
  glm::vec4 on(0.3f, 0.72f, 0.3f, 1.0f), off(0.35f, 0.35f, 0.38f, 1.0f);
  glm::vec4 c = t.isOn ? on : off;
  if (!t.usable()) c = disabledLook(c);
  p.roundedRect(track, h * 0.5f, c);
  float knob = h * 0.42f;
  glm::vec2 at(t.isOn ? track.max.x - h * 0.5f : track.min.x + h * 0.5f, track.center().y);
  p.circle(at, knob, glm::vec4(0.96f, 0.96f, 0.94f, 1.0f), 24);
}

void drawSlider(const engine::Slider& s, const UiRect& r, UiPainter& p, float scale) {
  float range = s.maxValue - s.minValue;
  float f = range != 0.0f ? glm::clamp((s.value - s.minValue) / range, 0.0f, 1.0f) : 0.0f;
  bool vertical = r.size().y > r.size().x * 1.5f;
  float thick = std::max(6.0f * scale, (vertical ? r.size().x : r.size().y) * 0.25f);
  glm::vec4 track(0.12f, 0.12f, 0.14f, 0.85f), fill(0.95f, 0.7f, 0.2f, 1.0f), knob(0.98f, 0.97f, 0.92f, 1.0f);
  if (!s.usable()) fill = disabledLook(fill), knob = disabledLook(knob);
  glm::vec2 handle;
  if (vertical) {
    float x = r.center().x;
    p.roundedRect({{x - thick * 0.5f, r.min.y}, {x + thick * 0.5f, r.max.y}}, thick * 0.5f, track);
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
  float radius = std::max(thick * 1.1f, 10.0f * scale);
  p.circle(handle, radius + 2.0f * scale, glm::vec4(0, 0, 0, 0.35f), 24);
  p.circle(handle, radius, knob, 24);
}

}  // namespace

void UiRenderer::draw(const UiLayout& layout, UiPainter& p) {
  const float scale = layout.scale();
  for (const PlacedWidget& w : layout.widgets()) {
    engine::SceneObject* o = w.object;
    const UiRect& r = w.rect;
    auto* image = o->getComponent<engine::Image>();
    auto* button = o->getComponent<engine::Button>();
    auto* toggle = o->getComponent<engine::Toggle>();
    auto* slider = o->getComponent<engine::Slider>();
    auto* text = o->getComponent<engine::Text>();
    bool pressed = button && button->pressed;
    bool disabled = (button && !button->usable()) || (toggle && !toggle->usable() && !toggle->enabled());
    float radius = (button || toggle) ? std::min(r.size().y * 0.22f, 18.0f * scale) : 0.0f;

    if (image && image->enabled() && image->alpha > 0.0f) {
      glm::vec4 c = rgba(image->color, image->alpha);
      if (pressed) c = glm::vec4(glm::vec3(c) * 0.7f, c.a);
      if (disabled) c = disabledLook(c);
      if (button && c.a > 0.2f) p.roundedRect({r.min - glm::vec2(0, 3.0f * scale), r.max}, radius, glm::vec4(0, 0, 0, 0.3f * c.a));
      p.roundedRect(r, radius, c);
      if (button && c.a > 0.2f && !pressed)  // a lit top edge: reads as something to press
        p.roundedRect({{r.min.x, r.max.y - std::max(2.0f, 4.0f * scale)}, r.max}, radius * 0.5f, glm::vec4(1, 1, 1, 0.18f * c.a));
    } else if (button) {
      glm::vec4 bottom(0.14f, 0.3f, 0.16f, 0.95f), top(0.24f, 0.46f, 0.26f, 0.95f);
      if (pressed) std::swap(bottom, top), bottom *= glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
      if (disabled) bottom = disabledLook(bottom), top = disabledLook(top);
      p.roundedRect({r.min - glm::vec2(0, 3.0f * scale), r.max}, radius, glm::vec4(0, 0, 0, 0.35f));
      p.roundedRect(r, radius, bottom);
      p.roundedRect({{r.min.x, r.center().y}, r.max}, radius, top);
    }
    if (toggle) drawToggle(*toggle, r, p, scale);
    if (slider) drawSlider(*slider, r, p, scale);
    if (text && text->enabled() && !text->text.empty()) {
      TextAlign align = text->align == engine::Text::Align::Left    ? TextAlign::Left
                        : text->align == engine::Text::Align::Right ? TextAlign::Right
                                                                    : TextAlign::Center;
      UiRect box = r;
      if (toggle) box.min.x += std::min(r.size().y, 56.0f * scale) * 2.0f;
      glm::vec4 c = rgba(text->color, 1.0f);
      // A soft shadow keeps white labels readable over the sky and snow.
      p.textBox(text->text, {box.min + glm::vec2(1.5f, -1.5f) * std::max(1.0f, scale * 1.5f), box.max + glm::vec2(1.5f, -1.5f) * std::max(1.0f, scale * 1.5f)},
                text->fontSize * scale, glm::vec4(0, 0, 0, 0.45f), align);
      p.textBox(text->text, box, text->fontSize * scale, disabled ? disabledLook(c) : c, align);
    }
  }
}

}  // namespace backends
