#include "platform/engine/object_slots.h"

namespace engine {

ObjectSlots::Handle ObjectSlots::claim() {
  if (free_.empty()) {
    generations_.push_back(1);
    return {static_cast<uint32_t>(generations_.size() - 1), 1};
  }
  const uint32_t slot = free_.back();
  free_.pop_back();
  return {slot, generations_[slot]};
}

void ObjectSlots::release(uint32_t slot) {
  // Skip 0 when the count wraps: it stands for "no object".
  if (++generations_[slot] == 0) generations_[slot] = 1;
  free_.push_back(slot);
}

}  // namespace engine
