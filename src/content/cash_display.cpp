/*
 * Writes the saved cash from the prefs into a label, on request or every frame while following.
 */
#include "content/cash_display.h"

#include <string>

#include "state/prefs_keys.h"

namespace wildpath {

void CashDisplay::describe(engine::ClassBuilder<CashDisplay>& c) {
  c.field("label", &CashDisplay::label, "the label that shows the cash");
  c.field("follow", &CashDisplay::follow, "write the stored cash every frame");
  c.op("Show", &CashDisplay::Show, "show the stored cash");
}

void CashDisplay::update() {
  if (follow) Show();
}

void CashDisplay::Show() {
  // With no label set the call does nothing; 1500 shows as plain "1500", without separators.
  if (label) label->text = std::to_string(engine().prefs().getInt(keys::Cash));
}

}  // namespace wildpath
