/*
 * Switches the menu's card panels by index, and lets the first card go on to start a level.
 */
#include "content/mode_switch.h"

#include "content/level_marks.h"
#include "frontend/menu_controller.h"

namespace wildpath {

void ModeSwitch::describe(engine::ClassBuilder<ModeSwitch>& c) {
  c.field("panels", &ModeSwitch::panels, "one panel per mode card");
  c.field("menu", &ModeSwitch::menu, "the menu whose card ShowCurrent follows");
  c.op("Show", &ModeSwitch::Show, "show the panel of card i");
  c.op("ShowCurrent", &ModeSwitch::ShowCurrent, "show the panel of the current card");
  c.field("marks", &ModeSwitch::marks, "the level buttons whose framed level Proceed starts");
  c.op("Proceed", &ModeSwitch::Proceed, "show the current card's panel; on the first card start its framed level");
}

// An index outside the list, such as -1, matches no panel and so hides them all. A null entry is
// skipped but still holds its card's place in the order.
void ModeSwitch::Show(int i) {
  for (size_t k = 0; k < panels.size(); ++k)
    if (panels[k]) panels[k]->setActive(static_cast<int>(k) == i);
}

void ModeSwitch::ShowCurrent() {
  if (menu) Show(menu->ModeIndex);
}

void ModeSwitch::Proceed() {
  ShowCurrent();
  // Only card 0 starts a level; on other cards this ends with the panel shown.
  if (menu && menu->ModeIndex == 0 && marks) marks->PlayHighlighted();
}

}  // namespace wildpath
