// What owns a scene object's walker on the walkers' pass (walker_pass.h): it hears of the walker
// before and after each frame's pass, and keeps its own fields in step with the lane.
#pragma once

#include <cstdint>

namespace engine {

class WalkerPass;

class WalkerClient {
 public:
  virtual ~WalkerClient() = default;
  /// Before the pass: copy into the lane what scripts or the driver changed since the last frame.
  virtual void beforeWalk(WalkerPass& pass, uint32_t id) = 0;
  /// After the pass, the walker's object already moved: its frame's events (WalkerLanes::kArrived
  /// and the rest) and the lane to read.
  virtual void afterWalk(WalkerPass& pass, uint32_t id, int32_t events) = 0;
};

}  // namespace engine
