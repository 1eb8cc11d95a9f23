// Storage for many objects of one size: blocks carved from chunks that never move, so an address
// stays valid until its block is given back, and a freed block is the next one handed out.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class BlockPool {
 public:
  /// Blocks of `size` bytes aligned to `align`.
  BlockPool(size_t size, size_t align);
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  /// Uninitialised memory for one block.
  void* allocate();
  /// Give a block back (its object already destroyed).
  void release(void* block);
  /// Blocks handed out and not given back.
  size_t inUse() const { return inUse_; }

 private:
  struct Chunk {
    std::byte* data;
    size_t capacity;
  };
  struct FreeBlock {
    FreeBlock* next;
  };
  size_t size_;
  size_t align_;
  std::vector<Chunk> chunks_;
  size_t usedInLast_ = 0;  // blocks taken from the last chunk so far
  FreeBlock* free_ = nullptr;
  size_t inUse_ = 0;
};

}  // namespace engine
