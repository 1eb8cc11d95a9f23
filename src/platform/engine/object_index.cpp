/*
 * Maps each key to a list of object pointers and writes every object's position in its list back
 * into the object through slot_. A removal therefore goes straight to its entry and leaves a null
 * hole, so the positions of the others stay valid. pack closes the holes later and renumbers what
 * it moves, and a list with no objects left is erased together with its key.
 */
#include "platform/engine/object_index.h"

#include "platform/engine/scene_object.h"

namespace engine {

void ObjectIndex::add(const std::string& key, SceneObject* o) {
  auto it = lists_.find(std::string_view(key));
  if (it == lists_.end()) it = lists_.emplace(key, List{}).first;
  o->*slot_ = static_cast<int32_t>(it->second.objects.size());
  it->second.objects.push_back(o);
}

void ObjectIndex::remove(const std::string& key, SceneObject* o) {
  const int32_t slot = o->*slot_;
  auto it = lists_.find(std::string_view(key));
  if (slot < 0 || it == lists_.end()) return;
  List& list = it->second;
  // The stored place counts only if this key's list really holds o there; with another key nothing
  // changes.
  if (static_cast<size_t>(slot) >= list.objects.size() || list.objects[slot] != o) return;
  list.objects[slot] = nullptr;
  o->*slot_ = -1;
  ++list.holes;
  // With four objects, the second removal gives 2 * 2 > 4, which is false; the third packs the
  // list down to one.
  if (list.holes == list.objects.size())
    lists_.erase(it);
  else if (list.holes * 2 > list.objects.size())
    pack(list);
}

void ObjectIndex::removeIf(const std::function<bool(const SceneObject*)>& drop) {
  for (auto it = lists_.begin(); it != lists_.end();) {
    List& list = it->second;
    for (SceneObject*& o : list.objects)
      if (o && drop(o)) {
        o->*slot_ = -1;
        o = nullptr;
        ++list.holes;
      }
    if (list.holes == list.objects.size()) {
      it = lists_.erase(it);
    } else {
      pack(list);
      ++it;
    }
  }
}

std::vector<SceneObject*> ObjectIndex::all(std::string_view key) const {
  std::vector<SceneObject*> out;
  auto it = lists_.find(key);
  if (it == lists_.end()) return out;
  out.reserve(it->second.objects.size() - it->second.holes);
  for (SceneObject* o : it->second.objects)
    if (o) out.push_back(o);
  return out;
}

void ObjectIndex::pack(List& list) {
  if (list.holes == 0) return;
  size_t n = 0;
  for (SceneObject* o : list.objects)
    if (o) {
      o->*slot_ = static_cast<int32_t>(n);
      // n never passes the element being read, so packing in place overwrites no object still to
      // come.
      list.objects[n++] = o;
    }
  list.objects.resize(n);
  list.holes = 0;
}

}  // namespace engine
