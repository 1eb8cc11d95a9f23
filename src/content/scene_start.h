// Scene glue: operations the scene calls once it has started, as a bound event would (the winter
// hunt places the hunter at the chosen spot this way).
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class SceneStart : public engine::Component {
  WP_COMPONENT(SceneStart)
 public:
  std::vector<engine::Binding> onStart;

  void start() override { engine::invokeBindings(engine(), onStart); }
  static void describe(engine::ClassBuilder<SceneStart>&) {}
};

}  // namespace wildpath
