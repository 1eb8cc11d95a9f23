#include "content/level_marks.h"

#include "frontend/level_loading.h"
#include "state/prefs_keys.h"

namespace wildpath {

void LevelMarks::describe(engine::ClassBuilder<LevelMarks>& c) {
  c.field("buttons", &LevelMarks::buttons, "the level buttons, level 1 first");
  c.field("loader", &LevelMarks::loader, "the level loader that starts the framed level");
  c.op("PlayHighlighted", &LevelMarks::PlayHighlighted, "start the framed level (the highest one open)");
}

int LevelMarks::highlighted() const {
  for (size_t i = buttons.size(); i-- > 0;)
    if (buttons[i] && buttons[i]->interactable) return static_cast<int>(i) + 1;
  return 0;
}

void LevelMarks::PlayHighlighted() {
  const int level = highlighted();
  if (loader && level > 0) loader->SelectLevel(level);
}

// Every frame: the buttons are unlocked by the level loader's start, whose order is not ours.
void LevelMarks::update() {
  // "Level_Comp" is one past the highest unlocked level, so levels below Level_Comp - 1 are won.
  const int comp = engine().prefs().getInt(keys::LevelComp);
  const int next = highlighted();
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::Button* b = buttons[i];
    if (!b) continue;
    const bool won = static_cast<int>(i) + 2 < comp;
    for (engine::SceneObject* child : b->object().children()) {
      if (child->name() == "Lock") child->setActive(!b->interactable);
      if (child->name() == "Won") child->setActive(b->interactable && won);
      if (child->name() == "Next") child->setActive(static_cast<int>(i) + 1 == next);
    }
  }
}

}  // namespace wildpath
