#include "content/button_row.h"

namespace wildpath {

void ButtonRow::describe(engine::ClassBuilder<ButtonRow>& c) {
  c.field("items", &ButtonRow::items, "the controls of the row, left to right");
  c.field("gap", &ButtonRow::gap, "reference pixels between two neighbours");
}

void ButtonRow::onEnable() { arrange(); }

// Followed every frame too: a control of the row may come up while the panel is open.
void ButtonRow::update() { arrange(); }

void ButtonRow::arrange() {
  std::vector<engine::RectLayout*> shown;
  float width = 0.0f;
  for (engine::SceneObject* o : items) {
    auto* layout = o && o->activeSelf() ? o->getComponent<engine::RectLayout>() : nullptr;
    if (!layout) continue;
    width += (shown.empty() ? 0.0f : gap) + layout->size.x;
    shown.push_back(layout);
  }
  float left = -width * 0.5f;
  for (engine::RectLayout* layout : shown) {
    layout->offset.x = left + layout->pivot.x * layout->size.x;
    left += layout->size.x + gap;
  }
}

}  // namespace wildpath
