// Menu glue: the main menu's cash label shows the stored cash again when the gun store closes,
// so a purchase is seen at once in the balance; the store's own label follows the stored cash
// every frame, so a reward paid while the store was shut, or a purchase, shows at once and in the
// same form.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class CashDisplay : public engine::Component {
  WP_COMPONENT(CashDisplay)
 public:
  /// The label that shows the cash.
  engine::Text* label = nullptr;
  /// Write the cash every frame, not only on Show.
  bool follow = false;

  /// Writes "Cash" into the label.
  void Show();
  void update() override;
  static void describe(engine::ClassBuilder<CashDisplay>& c);
};

}  // namespace wildpath
