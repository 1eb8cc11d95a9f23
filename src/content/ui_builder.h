// Helpers that lay out UI widgets: every widget is an object with a RectLayout, positioned in
// reference pixels of a 1920 x 1080 screen from an anchor of its parent.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace wildpath::content {

/// Where a widget sits: anchor on the parent (0..1, bottom left origin), offset and size in
/// reference pixels; the widget's own pivot is its anchor unless given.
struct Rect {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 offset{0.0f};
  engine::Vec2 size{200.0f, 60.0f};
  engine::Vec2 pivot{-1.0f, -1.0f};
  static Rect fill() { return {{0.5f, 0.5f}, {0, 0}, {-1, -1}}; }
  static Rect at(float ax, float ay, float x, float y, float w, float h) { return {{ax, ay}, {x, y}, {w, h}}; }
  /// Centred on the anchor plus offset, whatever the anchor.
  static Rect centered(float ax, float ay, float x, float y, float w, float h) {
    return {{ax, ay}, {x, y}, {w, h}, {0.5f, 0.5f}};
  }
  /// A label ending where a value starts: right edge at the anchor plus offset.
  static Rect leftOf(float ax, float ay, float x, float y, float w, float h) {
    return {{ax, ay}, {x, y}, {w, h}, {1.0f, 0.5f}};
  }
  /// A value starting right of its label: left edge at the anchor plus offset.
  static Rect rightOf(float ax, float ay, float x, float y, float w, float h) {
    return {{ax, ay}, {x, y}, {w, h}, {0.0f, 0.5f}};
  }
};

/// A binding to an operation on a component, with an optional argument.
engine::Binding bind(engine::Component* target, std::string operation, engine::Value argument = {});

class UiBuilder {
 public:
  explicit UiBuilder(engine::Engine& engine) : engine_(engine) {}

  /// A plain object with a layout (a container); inactive when active is false.
  engine::SceneObject* group(const std::string& name, engine::SceneObject* parent, Rect r, bool active = true);
  /// A coloured panel.
  engine::SceneObject* panel(const std::string& name, engine::SceneObject* parent, Rect r, engine::Vec3 color,
                             float alpha = 0.85f, bool active = true);
  engine::Text* text(const std::string& name, engine::SceneObject* parent, Rect r, const std::string& text,
                     float fontSize = 36.0f, engine::Text::Align align = engine::Text::Align::Center,
                     engine::Vec3 color = engine::Vec3(1.0f));
  engine::Image* image(const std::string& name, engine::SceneObject* parent, Rect r, engine::Vec3 color,
                       const std::string& sprite = "", float alpha = 1.0f);
  /// A button with a label child "Text" and its bindings.
  engine::Button* button(const std::string& name, engine::SceneObject* parent, Rect r, const std::string& label,
                         std::vector<engine::Binding> onClick, engine::Vec3 color = engine::Vec3(0.85f, 0.55f, 0.15f));
  engine::Toggle* toggle(const std::string& name, engine::SceneObject* parent, Rect r, const std::string& label,
                         std::vector<engine::Binding> onChange);
  engine::Slider* slider(const std::string& name, engine::SceneObject* parent, Rect r, float minValue, float maxValue,
                         float value, std::vector<engine::Binding> onChange);
  /// A dialog: a backdrop over the whole screen that dims what is behind it and takes its presses,
  /// and on it a panel "Box" of `size` at the centre. Place its content with inDialog.
  engine::SceneObject* dialog(const std::string& name, engine::SceneObject* parent, engine::Vec2 size,
                              bool active = false);
  /// A rectangle given on a dialog's box of `size`, placed on the dialog's backdrop.
  static Rect inDialog(Rect r, engine::Vec2 size);

  engine::Engine& engine() { return engine_; }

 private:
  engine::SceneObject* widget(const std::string& name, engine::SceneObject* parent, Rect r);
  engine::Engine& engine_;
};

}  // namespace wildpath::content
