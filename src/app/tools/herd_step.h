// The herd's frame over its arrays: one pass that reads and writes each animal's hot state in
// order, branch-free so that the compiler vectorises it (with AVX-512 or AVX2, chosen at run time, where the
// processor has it). Both builds of the pass give the same results: no fused multiply-adds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace wildpath {

/// Allocates on cache-line boundaries: a vector load of the pass then never straddles two lines.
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

/// One field of every animal, on whole cache lines.
template <class T>
using HerdArray = std::vector<T, CacheLineAllocator<T>>;

/// Every animal's hot state, one array per field (index i is one animal). The arrays hold whole
/// blocks of kLanes, and the pass steps the animals in groups of kGroup lanes: the lanes past the
/// last animal are stepped along with the rest and read by no one, so the pass runs whole vectors
/// only, with no scalar tail whose cost a small herd would feel.
struct HerdArrays {
  /// Lanes allocated together: a multiple of the widest vector the pass is built for, on whole
  /// cache lines.
  static constexpr size_t kLanes = 16;
  /// Lanes stepped together: the animals rounded up to a group, not to a block. A vector of the
  /// pass costs as much part-filled as full, and a narrower one hardly less (a last 128-bit vector
  /// measured as dear as a 256-bit one); a group is one AVX2 vector, two of the 128-bit ones, and an
  /// AVX-512 build steps a last group in a 256-bit one.
  static constexpr size_t kGroup = 8;

  HerdArray<float> x, y, z;       ///< position
  HerdArray<float> homeX, homeZ;  ///< start point: the waypoints are the corners of a 20 × 20 square around it
  HerdArray<float> idleTimer;     ///< seconds of idling left
  HerdArray<int32_t> index;       ///< the waypoint it heads for, 0 to 3
  HerdArray<int32_t> running;     ///< 1 once the player came near (never reset)
  HerdArray<int32_t> clip;        ///< 0 walk, 1 run, 2 idle1

  size_t count = 0;  ///< animals; the arrays' length is count rounded up to kLanes

  size_t size() const { return count; }
  /// Add an animal standing at its start point.
  void add(float startX, float startZ);
};

/// The ground: 0.1 sin(0.05 x) cos(0.05 z), from polynomials (within 3e-7 of the formula over the
/// library's sine and cosine, on the whole herd's ground).
float herdGround(float x, float z);

/// One frame of dt seconds for every animal, the player at (playerX, 0, playerZ).
void stepHerd(HerdArrays& herd, float playerX, float playerZ, float dt);

}  // namespace wildpath
