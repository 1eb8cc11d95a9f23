// Generation handles for scene objects: each live object holds a slot, and freeing it moves the
// slot to its next generation, so a handle taken before reads as gone. No allocation per object.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class ObjectSlots {
 public:
  struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live object
  };

  /// A slot for a new object (a freed one first).
  Handle claim();
  /// The object of this slot is freed: every handle to it is gone from now on.
  void release(uint32_t slot);
  /// The handle's object has not been freed.
  bool alive(Handle h) const { return h.generation != 0 && generations_[h.slot] == h.generation; }

 private:
  std::vector<uint32_t> generations_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
