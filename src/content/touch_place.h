// UI glue: a widget with a second place for touch screens whose rows are spread apart
// (TouchRows): a panel's BACK moved out of the way of its lowest row, tabs lifted above the first.
// On a desktop it keeps the place it was built with.
#pragma once

#include "platform/engine/script.h"
#include "platform/engine/ui.h"

namespace wildpath {

class TouchRows;

class TouchPlace : public engine::Component {
  WP_COMPONENT(TouchPlace)
 public:
  /// The rows whose spreading moves this widget.
  TouchRows* rows = nullptr;
  /// The place while the rows are spread (anchor, offset, size, pivot as a RectLayout has them).
  engine::Vec2 anchor{0.5f}, offset{0.0f}, pivot{0.5f};
  /// Takes the second place while the rows are spread.
  bool moves = true;
  /// Else (or as well) lifted while they are spread, by as much as their pitch passes this many
  /// reference pixels: tabs this far above the first row stay a pitch above it (0: never lifted).
  float liftFrom = 0.0f;
  /// With no rows: moved by this much per reference pixel that a finger's touch area passes
  /// `clearance` (a control kept out of a neighbour's touch area).
  engine::Vec2 shiftPerOverhang{0.0f};
  float clearance = 0.0f;
  /// Takes a third place while the rows are crowded (TouchRows::crowded): filling its parent, or
  /// at `crowdedAnchor`, `crowdedOffset` and `crowdedPivot`, `crowdedSize` (0: its own) and,
  /// stacked, as many of the rows' pitches lower as `crowdedStack` and half of one more (-1: not
  /// stacked).
  bool crowds = false;
  bool crowdedFill = false;
  engine::Vec2 crowdedAnchor{0.5f}, crowdedOffset{0.0f}, crowdedPivot{0.5f}, crowdedSize{0.0f};
  int crowdedStack = -1;

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<TouchPlace>& c);

 private:
  engine::Vec2 ownAnchor_{0.5f}, ownOffset_{0.0f}, ownPivot_{0.5f}, ownSize_{0.0f};
  bool ownFill_ = false;
  engine::Vec2 shifted_{0.0f}, written_{0.0f};
};

}  // namespace wildpath
