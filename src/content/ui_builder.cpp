/*
 * Creates user interface objects, each through widget(), which turns a Rect into a RectLayout. The
 * other methods add the components for drawing and input and hand back the part a caller goes on
 * to use. Two negative values in a Rect act as marks: a size.x below zero means filling the
 * parent, and a pivot.x below zero means using the anchor as the pivot. Bindings for the controls
 * are made with bind() and moved into them.
 */
#include "content/ui_builder.h"

#include <algorithm>

namespace wildpath::content {

engine::Binding bind(engine::Component* target, std::string operation, engine::Value argument) {
  return engine::Binding{target, std::move(operation), std::move(argument)};
}

engine::SceneObject* UiBuilder::widget(const std::string& name, engine::SceneObject* parent, Rect r) {
  auto* o = engine_.createObject(name, parent);
  auto* layout = o->addComponent<engine::RectLayout>();
  // Only the width is tested. When filling, the anchor, pivot, offset and size of the Rect are
  // ignored.
  if (r.size.x < 0.0f) {
    layout->fill = true;
  } else {
    layout->anchor = r.anchor;
    layout->pivot = r.pivot.x < 0.0f ? r.anchor : r.pivot;
    layout->offset = r.offset;
    layout->size = r.size;
  }
  return o;
}

// Has a layout but no image, so it draws nothing itself and serves to place, show or hide its
// children together.
engine::SceneObject* UiBuilder::group(const std::string& name, engine::SceneObject* parent, Rect r, bool active) {
  auto* o = widget(name, parent, r);
  if (!active) o->setActive(false);
  return o;
}

engine::SceneObject* UiBuilder::panel(const std::string& name, engine::SceneObject* parent, Rect r, engine::Vec3 color,
                                      float alpha, bool active) {
  auto* o = widget(name, parent, r);
  auto* img = o->addComponent<engine::Image>();
  img->color = color;
  img->alpha = alpha;
  img->sprite = "panel";
  if (!active) o->setActive(false);
  return o;
}

engine::Text* UiBuilder::text(const std::string& name, engine::SceneObject* parent, Rect r, const std::string& text,
                              float fontSize, engine::Text::Align align, engine::Vec3 color) {
  auto* t = widget(name, parent, r)->addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->align = align;
  t->color = color;
  return t;
}

engine::Image* UiBuilder::image(const std::string& name, engine::SceneObject* parent, Rect r, engine::Vec3 color,
                                const std::string& sprite, float alpha) {
  auto* img = widget(name, parent, r)->addComponent<engine::Image>();
  img->color = color;
  img->sprite = sprite;
  img->alpha = alpha;
  return img;
}

engine::Button* UiBuilder::button(const std::string& name, engine::SceneObject* parent, Rect r,
                                  const std::string& label, std::vector<engine::Binding> onClick, engine::Vec3 color) {
  auto* o = widget(name, parent, r);
  auto* img = o->addComponent<engine::Image>();
  img->color = color;
  img->sprite = "button";
  auto* b = o->addComponent<engine::Button>();
  b->onClick = std::move(onClick);
  // The label keeps clear of the button's rounded edges.
  const float pad = std::min(24.0f, r.size.x * 0.1f);
  // A button 290 wide gets the full padding of 24 and a label width of 242; one 200 wide gets 20
  // and 160. The font is half the height, capped at 40. An empty label makes no child at all.
  if (!label.empty())
    text("Text", o, Rect::centered(0.5f, 0.5f, 0, 0, r.size.x - 2.0f * pad, r.size.y), label,
         std::min(40.0f, r.size.y * 0.5f));
  return b;
}

engine::Toggle* UiBuilder::toggle(const std::string& name, engine::SceneObject* parent, Rect r,
                                  const std::string& label, std::vector<engine::Binding> onChange) {
  auto* o = widget(name, parent, r);
  auto* t = o->addComponent<engine::Toggle>();
  t->onValueChanged = std::move(onChange);
  // The label lies outside the toggle's own rectangle. Its pivot is replaced by the middle of its
  // right edge, so the text ends 20 left of the control, and callers need 420 free on that side.
  text("Label", o, Rect::at(0.0f, 0.5f, -20.0f, 0.0f, 400.0f, r.size.y), label, 36.0f, engine::Text::Align::Right)
      ->object()
      .getComponent<engine::RectLayout>()
      ->pivot = {1.0f, 0.5f};
  return t;
}

// The value is stored as given, without clamping, so the caller has to keep it between the two
// limits.
engine::Slider* UiBuilder::slider(const std::string& name, engine::SceneObject* parent, Rect r, float minValue,
                                  float maxValue, float value, std::vector<engine::Binding> onChange) {
  auto* s = widget(name, parent, r)->addComponent<engine::Slider>();
  s->minValue = minValue;
  s->maxValue = maxValue;
  s->value = value;
  s->onValueChanged = std::move(onChange);
  return s;
}

// Returns the dimming backdrop, not the box. Children added to it are therefore placed against the
// whole backdrop, and inDialog() converts a Rect meant for the box. The size passed there must be
// the one used here.
engine::SceneObject* UiBuilder::dialog(const std::string& name, engine::SceneObject* parent, engine::Vec2 size,
                                       bool active) {
  auto* o = widget(name, parent, Rect::fill());
  auto* dim = o->addComponent<engine::Image>();
  dim->color = engine::Vec3(0.0f);
  dim->alpha = 0.6f;
  panel("Box", o, Rect::centered(0.5f, 0.5f, 0, 0, size.x, size.y), {0.08f, 0.1f, 0.08f}, 0.97f);
  if (!active) o->setActive(false);
  return o;
}

// For a box of 1000 x 600, an anchor of {0.5, 1} with offset {0, -50} becomes the centre with
// offset {0, 250}, still 50 below the box's top edge. A filling Rect stays one and would cover the
// backdrop, not the box.
Rect UiBuilder::inDialog(Rect r, engine::Vec2 size) {
  // The box is centred on the backdrop: an anchor on the box is an offset from the centre.
  if (r.pivot.x < 0.0f) r.pivot = r.anchor;
  r.offset += (r.anchor - engine::Vec2(0.5f)) * size;
  // Has to come last, since the pivot and the offset above are both worked out from the old
  // anchor.
  r.anchor = {0.5f, 0.5f};
  return r;
}

}  // namespace wildpath::content
