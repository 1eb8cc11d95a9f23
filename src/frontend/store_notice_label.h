// The line of the main menu that tells the player their saved progress could not be read (or
// cannot be kept): the store's notice for this run, shown by the first menu and then gone. With no
// notice the line stays hidden.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class StoreNoticeLabel : public engine::Component {
  WP_COMPONENT(StoreNoticeLabel)
 public:
  /// The text it shows; on the same object when unset.
  engine::Text* label = nullptr;

  void start() override;

  static void describe(engine::ClassBuilder<StoreNoticeLabel>& c);
};

}  // namespace wildpath
