/*
 * Keeps at most one mode panel visible, chosen by an index given directly or read from the menu's
 * ModeIndex.
 */
#include "content/mode_switch.h"

#include "frontend/menu_controller.h"

namespace wildpath {

void ModeSwitch::describe(engine::ClassBuilder<ModeSwitch>& c) {
  c.field("panels", &ModeSwitch::panels, "one panel per mode card");
  c.field("menu", &ModeSwitch::menu, "the menu whose card ShowCurrent follows");
  c.op("Show", &ModeSwitch::Show, "show the panel of card i");
  c.op("ShowCurrent", &ModeSwitch::ShowCurrent, "show the panel of the current card");
}

// An index outside the list, such as -1, hides every panel; null entries are skipped.
void ModeSwitch::Show(int i) {
  for (size_t k = 0; k < panels.size(); ++k)
    if (panels[k]) panels[k]->setActive(static_cast<int>(k) == i);
}

void ModeSwitch::ShowCurrent() {
  if (menu) Show(menu->ModeIndex);
}

}  // namespace wildpath
