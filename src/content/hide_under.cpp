#include "content/hide_under.h"

#include <algorithm>

namespace wildpath {

void HideUnder::describe(engine::ClassBuilder<HideUnder>& c) {
  c.field("hidden", &HideUnder::hidden, "the object hidden while a panel is up");
  c.field("panels", &HideUnder::panels, "the panels that open over it");
}

// Followed every frame: the panels open and close from many controls, the menu's and the scene's.
void HideUnder::update() {
  if (!hidden) return;
  const bool covered = std::any_of(panels.begin(), panels.end(),
                                   [](const engine::SceneObject* p) { return p && p->activeInHierarchy(); });
  if (hidden->activeSelf() == covered) hidden->setActive(!covered);
}

}  // namespace wildpath
