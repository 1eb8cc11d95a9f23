// Objects by a key (their name or their tag), each list in the order the objects were added.
// Adding and removing cost the same however many objects share a key: each object keeps its place
// in its list, a removal leaves a hole, and a list is packed once half of it is holes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

class ObjectIndex {
 public:
  /// `slot` is the member of SceneObject that holds the object's place in this index.
  explicit ObjectIndex(int32_t SceneObject::*slot) : slot_(slot) {}

  /// List o under key (last). It must not be listed already.
  void add(const std::string& key, SceneObject* o);
  /// Take o out of the list of key, where add put it; nothing when it is not listed.
  void remove(const std::string& key, SceneObject* o);
  /// Take out every object for which drop is true, in one pass over the whole index.
  void removeIf(const std::function<bool(const SceneObject*)>& drop);
  /// The first object listed under key, in order, for which fn is true; nullptr if none.
  template <class F>
  SceneObject* findIf(std::string_view key, F fn) const {
    auto it = lists_.find(key);
    if (it == lists_.end()) return nullptr;
    for (SceneObject* o : it->second.objects)
      if (o && fn(o)) return o;
    return nullptr;
  }
  /// Every object listed under key, in order.
  std::vector<SceneObject*> all(std::string_view key) const;

 private:
  struct List {
    std::vector<SceneObject*> objects;  // nullptr: a hole left by a removal
    size_t holes = 0;
  };
  // Lookups by string_view, with no string made.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void pack(List& list);
  int32_t SceneObject::*slot_;
  std::unordered_map<std::string, List, Hash, std::equal_to<>> lists_;
};

}  // namespace engine
