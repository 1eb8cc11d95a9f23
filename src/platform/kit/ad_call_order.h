// The order of the calls that reach one engine's ad services: one count for the ad network and
// the video ads together, so that their two lists read as one in the order the calls were made.
// An engine's service (Engine::service), so two engines never share it.
#pragma once

#include <cstdint>

namespace kit {

class AdCallOrder {
 public:
  /// The next call's place, from 1.
  uint64_t next() { return ++last_; }

 private:
  uint64_t last_ = 0;
};

}  // namespace kit
