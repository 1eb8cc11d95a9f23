#include "content/next_arrival.h"

#include "mission/ui_controller.h"

namespace wildpath {

void NextArrival::describe(engine::ClassBuilder<NextArrival>& c) {
  c.field("panel", &NextArrival::panel, "the greeting shown after Next");
  c.op("Close", &NextArrival::Close, "hide the greeting");
}

// Runs after the menu has chosen its panels, so it only adds to what the menu shows.
void NextArrival::start() {
  if (panel) panel->setActive(UIController::isNext(engine()));
}

void NextArrival::Close() {
  if (panel) panel->setActive(false);
}

}  // namespace wildpath
