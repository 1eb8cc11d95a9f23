/*
 * Numbers events from 1 and keeps the latest in a ring, which readers poll with the last serial
 * they saw.
 */
#include "platform/kit/effect_events.h"

#include <algorithm>

namespace kit {

void EffectEvents::emit(EffectKind kind, engine::Vec3 position, engine::Vec3 direction) {
  EffectEvent e{++last_, kind, position, direction};
  if (ring_.size() < kCapacity)
    ring_.push_back(e);
  else
    ring_[(last_ - 1) % kCapacity] = e;
}

std::vector<EffectEvent> EffectEvents::since(uint64_t serial) const {
  std::vector<EffectEvent> out;
  // After 300 events the oldest one kept is 300 - 256 + 1 = 45.
  uint64_t first = last_ > ring_.size() ? last_ - ring_.size() + 1 : 1;
  for (uint64_t s = std::max(serial + 1, first); s <= last_; ++s) out.push_back(ring_[(s - 1) % kCapacity]);
  return out;
}

}  // namespace kit
