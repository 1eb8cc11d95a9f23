// The scene's UI of one frame as plain data, in drawing order (parents before children, so later
// items lie on top): each widget's rectangle, its picture, its control's state and its text with
// every line already laid out. The renderer draws these items and looks at nothing else; GLM and
// std types only.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace presentation {

/// A rectangle in window pixels, origin at the bottom left, y upward.
struct UiRect {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const UiRect&) const = default;
};

/// How each line sits across its box.
enum class TextAlign { Left, Center, Right };

/// A widget's text, wrapped and shrunk to fit its box.
struct UiText {
  struct Line {
    std::string text;
    /// Where the line's baseline starts, window pixels (the renderer snaps it to whole pixels).
    glm::vec2 baseline{0.0f};
  };
  /// Top to bottom.
  std::vector<Line> lines;
  /// Pixel size after any shrinking to fit.
  float size = 0.0f;
  glm::vec4 color{1.0f};
  TextAlign align = TextAlign::Center;
  /// The box the text was fitted to: nothing of it is meant to show outside.
  UiRect clip;
  /// Light text gets a dark outline, so it reads over a bright sky and snow.
  bool outline = false;
};

/// What kind of control a widget is.
enum class UiControl { None, Button, Toggle, Slider };

/// One widget as drawn.
struct UiItem {
  /// The scene object's id.
  uint64_t widget = 0;
  /// Where the widget lies; its picture fills it, and a control is pressed inside it.
  UiRect rect;
  /// A picture: a named sprite the renderer knows, or (empty name) a flat panel; its colour
  /// carries the widget's alpha.
  bool image = false;
  std::string sprite;
  glm::vec4 color{1.0f};
  UiControl control = UiControl::None;
  /// Held down by a finger or the mouse.
  bool pressed = false;
  /// The control can be used now (a toggle or slider that cannot is drawn grey).
  bool usable = true;
  /// The widget's panel and text are drawn greyed out (a control that cannot be pressed).
  bool dimmed = false;
  /// A toggle is on.
  bool on = false;
  /// A slider's value as a share of its range, 0..1.
  float fill = 0.0f;
  /// A slider no player can move (a rifle's stat, a load's progress): a bar, with no knob to grab.
  bool gauge = false;
  /// The control the d-pad or the arrow keys chose (a ring shows it).
  bool focused = false;
  std::optional<UiText> text;
};

struct UiList {
  /// Window pixels per reference pixel of the 1920 x 1080 screen the scenes are laid out for.
  float scale = 1.0f;
  /// In drawing order: later items lie on top.
  std::vector<UiItem> items;
  /// The scene draws its own crosshair.
  bool crosshair = false;
};

}  // namespace presentation
