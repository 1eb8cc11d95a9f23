#include "platform/engine/block_pool.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
// Chunks double from a handful of blocks (a class with one component costs little) up to a size
// past which doubling gains nothing.
constexpr size_t kFirstChunk = 16;
constexpr size_t kLargestChunk = 1024;
}  // namespace

BlockPool::BlockPool(size_t size, size_t align) : align_(std::max(align, alignof(FreeBlock))) {
  // A whole number of alignments, so that every block of a chunk is aligned.
  size_ = (std::max(size, sizeof(FreeBlock)) + align_ - 1) / align_ * align_;
}

BlockPool::~BlockPool() {
  for (const Chunk& c : chunks_) ::operator delete(c.data, std::align_val_t(align_));
}

void* BlockPool::allocate() {
  ++inUse_;
  if (free_) {
    FreeBlock* b = free_;
    free_ = b->next;
    return b;
  }
  if (chunks_.empty() || usedInLast_ == chunks_.back().capacity) {
    const size_t capacity = chunks_.empty() ? kFirstChunk : std::min(chunks_.back().capacity * 2, kLargestChunk);
    chunks_.push_back({static_cast<std::byte*>(::operator new(capacity* size_, std::align_val_t(align_))), capacity});
    usedInLast_ = 0;
  }
  return chunks_.back().data + size_ * usedInLast_++;
}

void BlockPool::release(void* block) {
  --inUse_;
  free_ = new (block) FreeBlock{free_};
}

}  // namespace engine
