// Two native-banner shows for test controls.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class demoTest : public engine::Component {
  WP_COMPONENT(demoTest)
 public:
  void NativeLarge();
  void NativeSmall();

  static void describe(engine::ClassBuilder<demoTest>& c);
};

}  // namespace wildpath
