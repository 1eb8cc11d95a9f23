/*
 * Drives the on-screen controls: it registers their classes and fields, places their rectangles
 * and runs the operations bound to them. A click, flip or slide first checks that the control is
 * usable, then notes the player's action, updates the value if there is one, and calls the
 * bindings last. Bindings name an operation by text and are looked up in the target's class when
 * they fire, so unresolvedBindings can list the broken ones beforehand. Rectangles are worked out
 * from the root down, starting with the whole screen.
 */
#include "platform/engine/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace engine {

void invokeBindings(Engine& engine, const std::vector<Binding>& bindings) {
  // Copy: a binding may load a scene or destroy the control that holds the list.
  std::vector<Binding> copy = bindings;
  for (const Binding& b : copy) {
    if (!b.target) continue;
    // Built before the call, because the operation may destroy the target and the message below
    // still needs the name.
    const std::string member = b.target->classInfo().name() + "." + b.operation;
    const OperationInfo* op = b.target->classInfo().findOperation(b.operation);
    if (!op)
      engine.log().write("Binding to missing operation " + member);
    else if (!op->call(*b.target, b.argument))
      engine.log().write("Binding argument does not fit " + member);
  }
}

// Gives one line per binding that has no target or names an unknown operation, such as "Menu/Play:
// onClick calls start on nothing". An empty result means that the checked controls resolve.
std::string unresolvedBindings(const Scene& scene) {
  std::string out;
  auto check = [&out](const SceneObject& o, const char* event, const std::vector<Binding>& bindings) {
    for (const Binding& b : bindings) {
      if (b.target && b.target->classInfo().findOperation(b.operation)) continue;
      if (!out.empty()) out += "\n";
      out += o.path() + ": " + event + " calls " +
             (b.target ? b.target->classInfo().name() + "." + b.operation : b.operation + " on nothing");
    }
  };
  for (const auto& o : scene.objects()) {
    if (const auto* button = o->getComponent<Button>()) check(*o, "onClick", button->onClick);
    if (const auto* toggle = o->getComponent<Toggle>()) check(*o, "onValueChanged", toggle->onValueChanged);
    if (const auto* slider = o->getComponent<Slider>()) check(*o, "onValueChanged", slider->onValueChanged);
  }
  return out;
}

// Defines both class-info functions of a control. The body runs once, on the first staticClass
// call, and adds fields through the builder b. Several fields are joined by semicolons, since a
// comma outside parentheses would start another macro argument.
#define WP_BUILTIN_CLASS(T, body)            \
  const ClassInfo& T::staticClass() {        \
    static const ClassInfo info = [] {       \
      ClassInfo i(#T);                       \
      [[maybe_unused]] ClassBuilder<T> b(i); \
      body;                                  \
      return i;                              \
    }();                                     \
    return info;                             \
  }                                          \
  const ClassInfo& T::classInfo() const { return staticClass(); }

WP_BUILTIN_CLASS(RectLayout, b.field("fill", &RectLayout::fill, "stretch over the parent");
                 b.field("focused", &RectLayout::focused, "chosen by the d-pad or the arrow keys"))
WP_BUILTIN_CLASS(Text, b.field("text", &Text::text, "the label's text");
                 b.field("fontSize", &Text::fontSize, "reference pixels"); b.field("alpha", &Text::alpha, "opacity"))
WP_BUILTIN_CLASS(Image, b.field("sprite", &Image::sprite, "picture name"); b.field("alpha", &Image::alpha, "opacity"))
WP_BUILTIN_CLASS(Button, b.field("interactable", &Button::interactable, "can be pressed"))
WP_BUILTIN_CLASS(Toggle, b.field("isOn", &Toggle::isOn, "on or off");
                 b.field("interactable", &Toggle::interactable, "can be flipped"))
WP_BUILTIN_CLASS(Slider, b.field("value", &Slider::value, "current value");
                 b.field("minValue", &Slider::minValue, "lower end");
                 b.field("maxValue", &Slider::maxValue, "upper end");
                 b.field("interactable", &Slider::interactable, "can be dragged"))

float leastSizePixels(Engine& engine) {
  const float chosen = engine.renderSettings().uiSize;
  // With no size chosen and no touch screen there is no minimum, given as 0. Otherwise an unset
  // size counts as 1: at 2 pixels per CSS pixel a touch screen gives 2, and a chosen 1.5 gives 3.
  if (chosen <= 0.0f && !engine.input().touchScreen()) return 0.0f;
  return engine.input().pixelsPerCss() * (chosen > 0.0f ? chosen : 1.0f);
}

// The tighter side decides, so a 1920 x 1080 layout fits: 2560 x 1080 gives min(1.33, 1) = 1. The
// floor of 0.05 keeps the scale above zero for a tiny or empty window.
float referenceScale(int width, int height) { return std::max(0.05f, std::min(width / 1920.0f, height / 1080.0f)); }

ScreenRect placeRect(const RectLayout& layout, const ScreenRect& parent, float scale) {
  if (layout.fill) return parent;
  const Vec2 size = layout.size * scale;
  const Vec2 anchorPoint = parent.min + layout.anchor * (parent.max - parent.min);
  ScreenRect r;
  // The anchor is a fraction of the parent, the pivot a fraction of the rectangle itself. In a
  // parent 960 wide at scale 0.5, size 200 becomes 100; with anchor and pivot 0.5 and no offset,
  // min is 480 - 50 = 430 and max 530.
  r.min = anchorPoint + layout.offset * scale - layout.pivot * size;
  r.max = r.min + size;
  return r;
}

ScreenRect screenRect(const SceneObject& object, int width, int height) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
  const float scale = referenceScale(width, height);
  ScreenRect r{{0.0f, 0.0f}, {float(width), float(height)}};
  // Goes from the root to the object, because a rectangle needs its parent's first. An object
  // without a RectLayout passes the rectangle on unchanged.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const auto* layout = (*it)->getComponent<RectLayout>()) r = placeRect(*layout, r, scale);
  return r;
}

bool Button::usable() const { return interactable && isActiveAndEnabled(); }

bool Button::click() {
  if (!usable()) return false;
  // Noted before the bindings run, since one of them may destroy this button or load another
  // scene.
  engine().notePlayerAction({PlayerAction::Kind::Click, &object()});
  invokeBindings(engine(), onClick);
  return true;
}

bool Toggle::usable() const { return interactable && isActiveAndEnabled(); }

bool Toggle::flip() {
  if (!usable()) return false;
  engine().notePlayerAction({PlayerAction::Kind::Flip, &object()});
  // Flipped before the bindings, so a handler that reads isOn sees the new state.
  isOn = !isOn;
  invokeBindings(engine(), onValueChanged);
  return true;
}

bool Slider::usable() const { return interactable && isActiveAndEnabled(); }

bool Slider::slide(float v) {
  if (!usable()) return false;
  // Records the value as asked for, before clamping and rounding.
  engine().notePlayerAction({PlayerAction::Kind::Slide, &object(), v});
  // The ends are sorted because std::clamp requires low <= high. With minValue 10 and maxValue 0,
  // a v of 12 becomes 10.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  // Compared after rounding, so with whole numbers a drag from 2 to 2.2 calls no bindings.
  if (v != value) {
    value = v;
    invokeBindings(engine(), onValueChanged);
  }
  // True means the control took the input, even if its value stayed the same.
  return true;
}

}  // namespace engine
