// What a table lookup by an object's tag found, kept until the tag changes: an animal asks for its
// species every frame, and its tag almost never changes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/scene_object.h"

namespace wildpath {

template <class T>
class TagCache {
 public:
  /// The entry for this tag: lookup(tag) when the tag differs from the last one asked for.
  template <class Lookup>
  const T* get(const std::string& tag, Lookup lookup) {
    if (!known_ || tag != tag_) {
      tag_ = tag;
      entry_ = lookup(tag_);
      known_ = true;
    }
    return entry_;
  }
  /// The entry for an object's tag: its tag's text is compared only after a setTag.
  template <class Lookup>
  const T* get(const engine::SceneObject& object, Lookup lookup) {
    if (known_ && &object == object_ && object.tagVersion() == version_) return entry_;
    object_ = &object;
    version_ = object.tagVersion();
    return get(object.tag(), lookup);
  }
  /// The tag the entry was found for ("" before the first get).
  const std::string& tag() const { return tag_; }

 private:
  std::string tag_;
  const T* entry_ = nullptr;
  bool known_ = false;
  const engine::SceneObject* object_ = nullptr;
  uint64_t version_ = 0;
};

}  // namespace wildpath
