// UI glue: rows (or columns) of controls a finger apart on a touch screen. On a desktop the rows
// keep the pitch they were laid out with; where a touch area of 44 CSS pixels (times the player's
// UI size) is more than that, the rows move apart to it and a gap, about a row that stays put, so
// a press between two rows lands on one of them. Rows added later (more settings) follow it. Past
// a pitch the panel cannot hold them as they stand (the larger UI sizes on a phone held sideways)
// and they are crowded: laid again from the panel's top edge, or across it in one row.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class TouchRows : public engine::Component {
  WP_COMPONENT(TouchRows)
 public:
  /// The widgets placed on rows, and the row of each (0 at the top).
  std::vector<engine::SceneObject*> widgets;
  std::vector<int> rows;
  /// Where row `still` sits (reference pixels, the widgets' own offset; it stays there), and the
  /// desktop's pitch.
  float top = 0.0f;
  float still = 0.0f;
  float step = 100.0f;
  /// Rows run down the screen; else columns run across it, left to right.
  bool across = false;
  /// Reference pixels between two rows' touch areas.
  float gap = 8.0f;
  /// Past this pitch (reference pixels; 0: never) the rows are crowded. Then they run down from
  /// `crowdedTop` to `crowdedBottom` (the widgets' own offsets, where the first row's touch area
  /// begins and the last one's ends), the gap shrunk as far as that needs and no further; or, with
  /// `crowdedAcross`, across from `crowdedStart` `crowdedStep` apart.
  float crowdedOver = 0.0f;
  float crowdedTop = 0.0f;
  float crowdedBottom = 0.0f;
  bool crowdedAcross = false;
  engine::Vec2 crowdedStart{0.0f};
  float crowdedStep = 0.0f;

  /// Columns across a panel whose picture this component's object is, the columns centred on it:
  /// with a margin (reference pixels; below 0: none), the panel widens to hold its outer columns
  /// that far in where they spread past it, and takes its own width back where they do not.
  float holdMargin = -1.0f;

  /// Puts `widget` on `row`.
  void add(engine::SceneObject* widget, int row);
  /// The pitch on this screen: the desktop's, or a finger's and a gap where that is more.
  float pitch();
  /// Whether the rows are crowded on this screen.
  bool crowded();
  /// How far a touch area goes past `size` reference pixels on this screen (0 on a desktop).
  static float touchOverhang(engine::Engine& engine, float size);

  void update() override;
  static void describe(engine::ClassBuilder<TouchRows>& c);

 private:
  /// With `crowdedAcross`, each widget's offset as it was built, taken back when the rows are no
  /// longer crowded.
  std::vector<engine::Vec2> own_;
  /// The panel's width as it was built (holdMargin), or below 0 before the first update.
  float ownWidth_ = -1.0f;
};

}  // namespace wildpath
