// What the kit and the scripts want shown for a moment: a shot's muzzle flash, a bullet's
// impact, a body's fall. They only record it; the presentation layer turns the events into
// flashes, sparks, blood and dust. A bounded ring: a run that draws nothing never grows it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace engine {
class Engine;
}

namespace kit {

enum class EffectKind {
  /// A rifle fired: at its muzzle, along its aim.
  Shot,
  /// A bullet struck something that is not an animal: dust where it struck.
  Impact,
  /// A bullet struck an animal's hit zone: blood where it struck.
  Blood,
  /// A body fell to the ground: a puff of dust around it.
  Fall,
};

struct EffectEvent {
  /// Counts up from 1 over the engine's life; readers keep the last one they took.
  uint64_t serial = 0;
  EffectKind kind = EffectKind::Impact;
  engine::Vec3 position{0.0f};
  /// The shot's aim, or the struck surface's normal.
  engine::Vec3 direction{0.0f, 1.0f, 0.0f};
};

class EffectEvents {
 public:
  /// The most events kept; older ones are dropped when a reader falls this far behind.
  static constexpr size_t kCapacity = 256;

  explicit EffectEvents(engine::Engine&) {}
  void emit(EffectKind kind, engine::Vec3 position, engine::Vec3 direction);
  /// The events after `serial`, oldest first.
  std::vector<EffectEvent> since(uint64_t serial) const;
  /// The serial of the newest event (0 before any).
  uint64_t last() const { return last_; }

 private:
  std::vector<EffectEvent> ring_;
  uint64_t last_ = 0;
};

}  // namespace kit
