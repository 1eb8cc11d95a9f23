#include "content/touch_rows.h"

#include <algorithm>

namespace wildpath {

void TouchRows::describe(engine::ClassBuilder<TouchRows>& c) {
  c.field("widgets", &TouchRows::widgets, "the widgets placed on rows");
  c.field("top", &TouchRows::top, "where row 0 sits, reference pixels");
  c.field("still", &TouchRows::still, "the row that stays where it is");
  c.field("step", &TouchRows::step, "the desktop's pitch, reference pixels");
  c.field("across", &TouchRows::across, "columns left to right rather than rows down");
  c.field("gap", &TouchRows::gap, "reference pixels between two rows' touch areas");
}

void TouchRows::add(engine::SceneObject* widget, int row) {
  widgets.push_back(widget);
  rows.push_back(row);
}

float TouchRows::touchOverhang(engine::Engine& e, float size) {
  const float pixels = engine::leastSizePixels(e);
  if (pixels <= 0.0f) return 0.0f;
  const float scale = engine::referenceScale(e.input().screenWidth(), e.input().screenHeight());
  return std::max(0.0f, engine::kTouchCssPixels * pixels / scale - size);
}

float TouchRows::pitch() {
  const float finger = touchOverhang(engine(), 0.0f);
  return std::max(step, finger > 0.0f ? finger + gap : 0.0f);
}

void TouchRows::update() {
  const float p = across ? pitch() : -pitch();
  for (size_t i = 0; i < widgets.size() && i < rows.size(); ++i)
    if (auto* layout = widgets[i] ? widgets[i]->getComponent<engine::RectLayout>() : nullptr)
      (across ? layout->offset.x : layout->offset.y) = top + p * (static_cast<float>(rows[i]) - still);
}

}  // namespace wildpath
