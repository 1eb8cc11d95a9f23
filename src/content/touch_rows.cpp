/*
 * Spaces controls for fingers by writing the offsets of their RectLayouts on each update.
 * touchOverhang measures a touch area in reference pixels, pitch weighs it against the step the
 * rows were laid out with, and crowded compares the result with a limit; update places the widgets
 * from these three. Offsets are set from the fields, never added to, so repeated updates do not
 * drift and a changed screen takes effect at the next one.
 */
#include "content/touch_rows.h"

#include <algorithm>
#include <cmath>

namespace wildpath {

void TouchRows::describe(engine::ClassBuilder<TouchRows>& c) {
  c.field("widgets", &TouchRows::widgets, "the widgets placed on rows");
  c.field("top", &TouchRows::top, "where row 0 sits, reference pixels");
  c.field("still", &TouchRows::still, "the row that stays where it is");
  c.field("step", &TouchRows::step, "the desktop's pitch, reference pixels");
  c.field("across", &TouchRows::across, "columns left to right rather than rows down");
  c.field("gap", &TouchRows::gap, "reference pixels between two rows' touch areas");
  c.field("crowdedOver", &TouchRows::crowdedOver, "the pitch past which the rows are crowded (0: never)");
  c.field("crowdedTop", &TouchRows::crowdedTop, "where crowded rows' first touch area begins");
  c.field("crowdedBottom", &TouchRows::crowdedBottom, "where crowded rows' last touch area ends");
  c.field("crowdedAcross", &TouchRows::crowdedAcross, "crowded rows run across in one row");
  c.field("crowdedStep", &TouchRows::crowdedStep, "the step between crowded rows run across");
  c.field("holdMargin", &TouchRows::holdMargin,
          "how far in the widened panel holds its outer columns (below 0: it keeps its width)");
}

void TouchRows::add(engine::SceneObject* widget, int row) {
  widgets.push_back(widget);
  rows.push_back(row);
}

float TouchRows::touchOverhang(engine::Engine& e, float size) {
  // Zero or less here means no touch size applies. Otherwise, with 44 CSS pixels, a factor of 2
  // and a scale of 0.8, a touch area is 110 reference pixels, so a size of 60 gives 50.
  const float pixels = engine::leastSizePixels(e);
  if (pixels <= 0.0f) return 0.0f;
  const float scale = engine::referenceScale(e.input().screenWidth(), e.input().screenHeight());
  return std::max(0.0f, engine::kTouchCssPixels * pixels / scale - size);
}

float TouchRows::pitch() {
  const float finger = touchOverhang(engine(), 0.0f);
  // The gap counts only with a touch area, so a desktop step smaller than the gap stands. A finger
  // of 110 and a gap of 8 turn a step of 100 into 118.
  return std::max(step, finger > 0.0f ? finger + gap : 0.0f);
}

bool TouchRows::crowded() { return crowdedOver > 0.0f && pitch() > crowdedOver; }

void TouchRows::update() {
  const float finger = pitch();
  const bool crowd = crowded();
  const float p = across ? finger : -finger;
  // Crowded, the rows share the height they have: a finger's pitch at least, its gap at most.
  int count = 0;
  for (int r : rows) count = std::max(count, r + 1);
  // With 600 to share, a finger of 110 and a pitch of 118, five rows keep 118; six would get 100
  // each and are held at 110.
  const float share = count > 0 ? (crowdedTop - crowdedBottom) / static_cast<float>(count) : finger;
  const float least = touchOverhang(engine(), 0.0f);
  const float crowdedPitch = std::max(least, std::min(finger, share));
  for (size_t i = 0; i < widgets.size() && i < rows.size(); ++i) {
    auto* layout = widgets[i] ? widgets[i]->getComponent<engine::RectLayout>() : nullptr;
    if (!layout) continue;
    const float row = static_cast<float>(rows[i]);
    // Only rows that may go across take both offsets, and give the other one back after: others
    // (a grid's columns) may own it.
    if (crowdedAcross && own_.size() <= i) own_.resize(i + 1, layout->offset);
    if (crowd && crowdedAcross) {
      layout->offset = crowdedStart + engine::Vec2(crowdedStep * row, 0.0f);
    } else if (crowd) {
      layout->offset.y = crowdedTop - crowdedPitch * (row + 0.5f);
    } else {
      if (crowdedAcross) (across ? layout->offset.y : layout->offset.x) = across ? own_[i].y : own_[i].x;
      (across ? layout->offset.x : layout->offset.y) = top + p * (row - still);
    }
  }
  if (auto* panel = object().getComponent<engine::RectLayout>(); across && holdMargin >= 0.0f && panel) {
    // Taken once, before the first widening, or the panel could never shrink back.
    if (ownWidth_ < 0.0f) ownWidth_ = panel->size.x;
    float reach = 0.0f;
    for (engine::SceneObject* w : widgets)
      if (auto* l = w ? w->getComponent<engine::RectLayout>() : nullptr)
        reach = std::max({reach, std::abs(l->offset.x - l->pivot.x * l->size.x),
                          std::abs(l->offset.x + (1.0f - l->pivot.x) * l->size.x)});
    panel->size.x = std::max(ownWidth_, 2.0f * (reach + holdMargin));
  }
}

}  // namespace wildpath
