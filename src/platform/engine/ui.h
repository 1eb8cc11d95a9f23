// UI widgets as components: layout rectangles, text labels, images, buttons, toggles, sliders.
// A control calls its bindings only while its object is active in the hierarchy, the widget is
// enabled and (for buttons, toggles and sliders) interactable.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_store.h"
#include "platform/engine/math.h"
#include "platform/engine/value.h"

namespace engine {

/// An operation to call on a component when a control is used: the scene's "On Click" entries.
struct Binding {
  Component* target = nullptr;
  std::string operation;
  Value argument;
};
/// Call every binding in order; bindings to missing operations write a log line.
void invokeBindings(Engine& engine, const std::vector<Binding>& bindings);
class Scene;
/// Every binding of the scene's buttons, toggles and sliders that names no operation of its
/// target (or has no target), as "path: onClick calls Class.operation", one to a line; empty when
/// all resolve. A scene is built only when this is empty (Engine::loadSceneNow).
std::string unresolvedBindings(const Scene& scene);

/// Where a widget sits: anchored to a point of its parent's rectangle (the screen at the root),
/// offset in reference pixels of a 1920 x 1080 screen.
struct RectLayout : Component {
  const ClassInfo& classInfo() const override;
  Component* cloneInto(ComponentStore& store) const override { return store.make<RectLayout>(*this); }
  static const ClassInfo& staticClass();

  Vec2 anchor{0.5f, 0.5f};   ///< 0..1 of the parent, (0,0) bottom left
  Vec2 pivot{0.5f, 0.5f};    ///< 0..1 of this rectangle
  Vec2 offset{0.0f};         ///< reference pixels from the anchor
  Vec2 size{100.0f, 40.0f};  ///< reference pixels
  /// Stretch to the whole parent instead (panels, backgrounds).
  bool fill = false;
  /// The control the d-pad or the arrow keys chose: A or Enter presses it, and a ring shows it.
  bool focused = false;
  /// The d-pad and the arrow keys pass over the controls inside (a level's touch controls, which
  /// the sticks and keys drive).
  bool skipFocus = false;
};

/// A rectangle in screen pixels, origin at the bottom-left corner, y upward.
struct ScreenRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
};
/// Screen pixels per reference pixel: the 1920 x 1080 reference screen fitted inside the screen,
/// so nothing placed for it falls off.
float referenceScale(int width, int height);
/// Screen pixels per CSS pixel of the UI's least sizes on the engine's device: its pixels per CSS
/// pixel on a touch screen, times the player's UI size where one is chosen; 0 where none is kept
/// (a desktop's mouse at the UI size that fits it).
float leastSizePixels(Engine& engine);
/// The least sizes kept on a touch screen, in CSS pixels: a control's touch area on each side, and
/// a text's drawn size.
inline constexpr float kTouchCssPixels = 44.0f;
inline constexpr float kTextCssPixels = 12.0f;
/// The rectangle a layout gives its widget inside the parent's, at `scale` screen pixels per
/// reference pixel.
ScreenRect placeRect(const RectLayout& layout, const ScreenRect& parent, float scale);
/// Where the widget on `object` lies on a width x height screen: its own layout and its
/// ancestors' applied from the screen down (an object without a layout takes its parent's).
ScreenRect screenRect(const SceneObject& object, int width, int height);

struct Text : Component {
  const ClassInfo& classInfo() const override;
  Component* cloneInto(ComponentStore& store) const override { return store.make<Text>(*this); }
  static const ClassInfo& staticClass();

  std::string text;
  float fontSize = 32.0f;  ///< reference pixels
  Vec3 color{1.0f};
  float alpha = 1.0f;  ///< opacity
  enum class Align { Left, Center, Right } align = Align::Center;
};

struct Image : Component {
  const ClassInfo& classInfo() const override;
  Component* cloneInto(ComponentStore& store) const override { return store.make<Image>(*this); }
  static const ClassInfo& staticClass();

  Vec3 color{1.0f};
  float alpha = 1.0f;
  /// A picture the renderer knows by name ("" for a flat colour).
  std::string sprite;
};

struct Button : Component {
  const ClassInfo& classInfo() const override;
  Component* cloneInto(ComponentStore& store) const override { return store.make<Button>(*this); }
  static const ClassInfo& staticClass();

  bool interactable = true;
  std::vector<Binding> onClick;
  /// True while a finger or the mouse holds it down (the renderer draws it pressed).
  bool pressed = false;

  /// Usable by a player now.
  bool usable() const;
  /// A player's click: calls the bindings when usable; false otherwise.
  bool click();
};

struct Toggle : Component {
  const ClassInfo& classInfo() const override;
  Component* cloneInto(ComponentStore& store) const override { return store.make<Toggle>(*this); }
  static const ClassInfo& staticClass();

  bool isOn = true;
  bool interactable = true;
  std::vector<Binding> onValueChanged;

  bool usable() const;
  /// A player's flip: changes isOn and calls the bindings; false when not usable.
  bool flip();
};

struct Slider : Component {
  const ClassInfo& classInfo() const override;
  Component* cloneInto(ComponentStore& store) const override { return store.make<Slider>(*this); }
  static const ClassInfo& staticClass();

  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  std::vector<Binding> onValueChanged;

  bool usable() const;
  /// A player's drag to a value (clamped, rounded for whole numbers); calls the bindings when it changes.
  bool slide(float v);
};

}  // namespace engine
