// On an object with its own death sound (a dead body): when it starts, the sound plays only if
// the sound switch is on, whatever its audio source was set to do when created.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class DeadSoundSet : public engine::Component {
  WP_COMPONENT(DeadSoundSet)
 public:
  /// With the switch off, a source that played on creation is stopped at once, before any frame.
  void onCreate() override;
  void start() override;
  static void describe(engine::ClassBuilder<DeadSoundSet>&) {}
};

}  // namespace wildpath
