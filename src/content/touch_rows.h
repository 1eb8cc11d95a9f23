// UI glue: rows (or columns) of controls a finger apart on a touch screen. On a desktop the rows
// keep the pitch they were laid out with; where a touch area of 44 CSS pixels (times the player's
// UI size) is more than that, the rows move apart to it and a gap, about a row that stays put, so
// a press between two rows lands on one of them. Rows added later (more settings) follow it.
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

  /// Puts `widget` on `row`.
  void add(engine::SceneObject* widget, int row);
  /// The pitch on this screen: the desktop's, or a finger's and a gap where that is more.
  float pitch();
  /// How far a touch area goes past `size` reference pixels on this screen (0 on a desktop).
  static float touchOverhang(engine::Engine& engine, float size);

  void update() override;
  static void describe(engine::ClassBuilder<TouchRows>& c);
};

}  // namespace wildpath
