#include "content/touch_place.h"

#include <algorithm>

#include "content/touch_rows.h"

namespace wildpath {

void TouchPlace::describe(engine::ClassBuilder<TouchPlace>& c) {
  c.field("rows", &TouchPlace::rows, "the rows whose spreading moves this widget");
  c.field("moves", &TouchPlace::moves, "takes its second place while the rows are spread");
  c.field("liftFrom", &TouchPlace::liftFrom, "lifted by the rows' pitch past this, while spread");
  c.field("shiftPerOverhang", &TouchPlace::shiftPerOverhang, "with no rows: moved per pixel of a finger's overhang");
  c.field("clearance", &TouchPlace::clearance, "with no rows: the size a finger's overhang is counted from");
  c.field("crowds", &TouchPlace::crowds, "takes a third place while the rows are crowded");
  c.field("crowdedFill", &TouchPlace::crowdedFill, "fills its parent while the rows are crowded");
  c.field("crowdedStack", &TouchPlace::crowdedStack, "stacked this many pitches down while crowded (-1: not)");
}

void TouchPlace::start() {
  if (auto* l = getComponent<engine::RectLayout>()) {
    ownAnchor_ = l->anchor;
    ownOffset_ = l->offset;
    ownPivot_ = l->pivot;
    ownSize_ = l->size;
    ownFill_ = l->fill;
  }
}

void TouchPlace::update() {
  auto* l = getComponent<engine::RectLayout>();
  if (!l) return;
  if (!rows) {
    // By the change alone: others (the left hand's mirror) may place the widget too.
    // Placed again from scratch since (the player turned left handed): no shift of ours is in it.
    if (l->offset != written_) shifted_ = engine::Vec2(0.0f);
    const engine::Vec2 shift = shiftPerOverhang * TouchRows::touchOverhang(engine(), clearance);
    l->offset += shift - shifted_;
    shifted_ = shift;
    written_ = l->offset;
    return;
  }
  const float pitch = rows->pitch();
  l->size = ownSize_;
  l->fill = ownFill_;
  if (crowds && rows->crowded()) {
    l->fill = crowdedFill;
    l->anchor = crowdedAnchor;
    l->pivot = crowdedPivot;
    l->offset = crowdedOffset;
    if (crowdedSize.x > 0.0f && crowdedSize.y > 0.0f) l->size = crowdedSize;
    if (crowdedStack >= 0) l->offset.y -= pitch * (static_cast<float>(crowdedStack) + 0.5f);
    return;
  }
  const bool spread = pitch > rows->step;
  l->anchor = spread && moves ? anchor : ownAnchor_;
  l->pivot = spread && moves ? pivot : ownPivot_;
  l->offset = spread && moves ? offset : ownOffset_;
  // On any touch screen: rows a finger apart at their own pitch may still stand nearer than that
  // to the tabs above them.
  if (liftFrom > 0.0f && TouchRows::touchOverhang(engine(), 0.0f) > 0.0f)
    l->offset.y += std::max(0.0f, pitch - liftFrom);
}

}  // namespace wildpath
