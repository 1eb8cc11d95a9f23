// Allocation on cache-line boundaries, for arrays a vectorised pass walks: a vector load then never
// straddles two lines.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

template <class T>
struct CacheLineAllocator {
  using value_type = T;
  static constexpr std::align_val_t kLine{64};

  CacheLineAllocator() = default;
  template <class U>
  CacheLineAllocator(const CacheLineAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kLine)); }
  void deallocate(T* p, size_t) { ::operator delete(p, kLine); }
  friend bool operator==(const CacheLineAllocator&, const CacheLineAllocator&) { return true; }
};

/// One field of every lane of a pass, on whole cache lines.
template <class T>
using LaneArray = std::vector<T, CacheLineAllocator<T>>;

}  // namespace engine
