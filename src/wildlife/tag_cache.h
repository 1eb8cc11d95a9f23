// What a table lookup by an object's tag found, kept until the tag changes: an animal asks for its
// species every frame, and its tag almost never changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace wildpath {

template <class T>
class TagCache {
 public:
  /// The entry for this tag: lookup(tag) when the tag differs from the last one asked for.
  template <class Lookup>
  const T* get(const std::string& tag, Lookup lookup) {
    if (!known_ || !sameTag(tag)) {
      tag_ = tag;
      entry_ = lookup(tag_);
      known_ = true;
    }
    return entry_;
  }
  /// The tag the entry was found for ("" before the first get).
  const std::string& tag() const { return tag_; }

 private:
  // Tags are a few letters: two overlapping words compare one of 4 to 16 without a call.
  bool sameTag(const std::string& tag) const {
    const size_t n = tag.size();
    if (n != tag_.size()) return false;
    const char* a = tag.data();
    const char* b = tag_.data();
    if (n >= 8 && n <= 16) return sameWord<uint64_t>(a, b) && sameWord<uint64_t>(a + n - 8, b + n - 8);
    if (n >= 4 && n < 8) return sameWord<uint32_t>(a, b) && sameWord<uint32_t>(a + n - 4, b + n - 4);
    return std::memcmp(a, b, n) == 0;
  }
  template <class Word>
  static bool sameWord(const char* a, const char* b) {
    Word x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
  }

  std::string tag_;
  const T* entry_ = nullptr;
  bool known_ = false;
};

}  // namespace wildpath
