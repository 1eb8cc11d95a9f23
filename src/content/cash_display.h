// Menu glue: the main menu's cash label shows the stored cash again when the gun store closes,
// so a purchase is seen at once in the balance.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class CashDisplay : public engine::Component {
  WP_COMPONENT(CashDisplay)
 public:
  /// The label that shows the cash.
  engine::Text* label = nullptr;

  /// Writes "Cash" into the label.
  void Show();
  static void describe(engine::ClassBuilder<CashDisplay>& c);
};

}  // namespace wildpath
