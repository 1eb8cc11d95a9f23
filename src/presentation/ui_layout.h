// Where the scene's UI widgets sit on the window this frame: RectLayout rectangles (reference
// pixels of a 1920 x 1080 screen) turned into window pixels, origin at the bottom left, in the
// order they are drawn (parents before children, so later entries lie on top). The UI list is
// drawn from it and presses are found in it, so what is drawn is what is pressed. On a touch
// screen a control is pressed in a touch area of at least a finger's size round its drawing, and
// text is drawn at least at a size an eye reads at arm's length.
#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/engine/scene_object.h"
#include "presentation/scene_index.h"
#include "presentation/text_layout.h"
#include "presentation/ui_list.h"

namespace engine {
class Engine;
struct Text;
}  // namespace engine

namespace presentation {

/// The least sizes of the UI on a device, in window pixels: a control's touch area on each side
/// and a text's drawn size. 0 where nothing is kept (a desktop's mouse and screen).
struct UiMinimums {
  float touch = 0.0f;
  float text = 0.0f;
};
/// The least sizes for the engine's device (its pixels per CSS pixel, whether it is touched) and
/// the player's UI size (RenderSettings::uiSize).
UiMinimums uiMinimums(engine::Engine& engine);
/// `rect` grown about its centre to at least `least` pixels on each side.
UiRect grownTo(const UiRect& rect, float least);
/// A button, toggle or slider that a press works on now.
bool usableControl(const engine::SceneObject& object);
/// Half a pixel: edges that touch after rounding neither overlap nor stick out.
inline constexpr float kEdgeSlack = 0.5f;
/// Whether two rectangles share more than an edge (kEdgeSlack).
bool overlapping(const UiRect& a, const UiRect& b);

struct PlacedWidget {
  engine::SceneObject* object = nullptr;
  /// Watches `object`: a press between a scene load and the next layout finds nothing gone.
  engine::WeakRef<engine::SceneObject> watch;
  UiRect rect;
  /// Where a press takes it: its rectangle grown to the device's least touch size.
  UiRect touchArea;
  /// Nesting below the nearest layout-less ancestor (0 for a canvas root).
  int depth = 0;
  /// The picture it is drawn on (its panel, which held it as laid out and grows to hold it): an
  /// index in UiLayout::widgets, or -1.
  int panel = -1;
};

class UiLayout {
 public:
  /// The font's metrics a label's box is grown to its text with (none: boxes keep their size
  /// across).
  void setTextMetrics(TextMetrics metrics) { metrics_ = std::move(metrics); }
  const TextMetrics& textMetrics() const { return metrics_; }
  /// Lay out every active object with a RectLayout for a window of w x h pixels.
  void compute(engine::Engine& engine, int width, int height);
  /// The same from an index of the engine's scenes already refreshed this frame.
  void compute(engine::Engine& engine, const SceneIndex& index, int width, int height);
  const std::vector<PlacedWidget>& widgets() const { return widgets_; }
  /// Window pixels per reference pixel.
  float scale() const { return scale_; }
  /// The window's size in pixels.
  glm::vec2 size() const { return size_; }
  /// The least sizes kept on the device the layout was computed for.
  const UiMinimums& minimums() const { return minimums_; }
  /// The pixel size a text is drawn at before it is fitted to its box: its own, and at least the
  /// device's least.
  float textSize(float fontSize) const;

  /// The topmost usable control (button, toggle or slider) under a window point, or else the one
  /// nearest it whose touch area holds it, or nullptr; widgets destroyed since the layout was
  /// computed are passed over, and a picture that is no control hides what lies below it.
  const PlacedWidget* controlAt(glm::vec2 point) const;
  /// Where `object` was placed, or nullptr.
  const PlacedWidget* find(const engine::SceneObject* object) const;

 private:
  /// The text of `o` where the device draws it larger than its own size, or nullptr.
  const engine::Text* shownText(const engine::SceneObject& o) const;
  /// Whether `o` is a shown picture that is no control: a panel what lies in it is drawn on.
  bool panelPicture(const engine::SceneObject& o) const;
  /// Panels grown to hold their widened widgets (placed_, widgetOf_).
  void holdWidened(const SceneIndex& index, const UiRect& screen);
  /// Where buttons side by side move to as some of them widen (shift_, inLine_).
  void lineUp(const SceneIndex& index);
  void growToText(UiRect& box, const engine::Text& t, const SceneIndex::Laid& e, const UiRect& parent,
                  const UiRect& screen, const SceneIndex& index) const;

  /// Its own index, for a layout made without one.
  SceneIndex index_;
  std::vector<PlacedWidget> widgets_;
  /// Each indexed layout's rectangle this frame (by the index's entry).
  std::vector<UiRect> rects_;
  /// Each indexed layout's rectangle as the engine places it, before it widens or moves over.
  std::vector<UiRect> placed_;
  /// Each indexed layout's entry in widgets_, or -1 where it is not shown.
  std::vector<int> widgetOf_;
  /// How much wider each indexed button is drawn than laid out, to hold its label.
  std::vector<float> widen_;
  /// How far each indexed button in a line of them moves over, and whether it is in one.
  std::vector<float> shift_;
  std::vector<bool> inLine_;
  /// Left-aligned labels widened to the right this frame: the parent's entry, the label's rows
  /// (window pixels), its right edge as laid out and how much further it reaches.
  struct Push {
    int parent;
    float bottom, top, from, by;
  };
  std::vector<Push> pushes_;
  TextMetrics metrics_;
  float scale_ = 1.0f;
  glm::vec2 size_{0.0f};
  UiMinimums minimums_;
};

}  // namespace presentation
