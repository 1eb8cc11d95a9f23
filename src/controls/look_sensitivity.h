// The look settings: sideways and up-and-down sensitivity and invert Y. The settings panels store
// them; this applies them from the store to the first-person controller every frame, so a change
// turns the view at once, whatever made it.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/engine/script.h"

namespace kit {
class FPSController;
}

namespace wildpath {

class LookSensitivity : public engine::Component {
  WP_COMPONENT(LookSensitivity)
 public:
  /// The controller to apply it to.
  kit::FPSController* controller = nullptr;

  void start() override;
  void update() override;
  /// The stored sideways factor, 1 when never set.
  float factor();
  /// The stored up-and-down factor, negative when inverted.
  float factorY();
  static void describe(engine::ClassBuilder<LookSensitivity>& c);

 private:
  void apply();
  // The factors as last read, and the store's write count then: read again after a write.
  float x_ = 1.0f, y_ = 1.0f;
  uint64_t readAt_ = std::numeric_limits<uint64_t>::max();
};

}  // namespace wildpath
