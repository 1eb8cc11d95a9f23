// Components of every class, each class in a pool of its own (stable addresses, no allocation of
// its own per component), and each class's ticking components in one array. A frame's update()
// pass walks those arrays in runs, a run being consecutive components of one class in creation
// order, so the pass keeps the creation order across all classes and calls each class's update()
// directly rather than through the virtual table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/block_pool.h"
#include "platform/engine/component.h"

namespace engine {

/// Every component of one class.
struct ComponentKind {
  ComponentKind(size_t size, size_t align) : storage(size, align) {}
  BlockPool storage;
  /// update() on those of ticking[begin, end) that are ready to tick; null when the class has no
  /// update(): its components never join a ticking list.
  void (*tickRun)(const std::vector<Component*>& ticking, size_t begin, size_t end) = nullptr;
  /// The class's ticking components in creation order; nullptr where one was destroyed.
  std::vector<Component*> ticking;
  /// The creation number of each entry of ticking (orders the runs when a list is packed).
  std::vector<uint64_t> order;
  size_t holes = 0;
};

class ComponentStore {
 public:
  ComponentStore() = default;
  ComponentStore(const ComponentStore&) = delete;
  ComponentStore& operator=(const ComponentStore&) = delete;

  /// A new component of class T in T's pool (not attached to any object yet).
  template <class T, class... Args>
  T* make(Args&&... args) {
    ComponentKind& kind = kindOf<T>();
    void* block = kind.storage.allocate();
    T* c = nullptr;
    try {
      c = new (block) T(std::forward<Args>(args)...);
    } catch (...) {
      kind.storage.release(block);
      throw;
    }
    c->kind_ = &kind;
    return c;
  }
  /// Destroy a component and give its block back to its class's pool.
  static void free(Component* c);

  /// A component just created joins its class's ticking list, last in creation order (nothing for
  /// a class with no update()).
  void startTicking(Component* c);
  /// A destroyed component leaves its list (a hole, until the list is packed).
  void stopTicking(Component* c);
  /// Pack every list with a hole at the end of the next tick, not only those half of holes (a pass
  /// that holds some components' ticks keeps their holes out of the frame).
  void packHoles() { packDue_ = packAll_ = true; }
  /// update() on every ticking component that has started, is enabled and sits on an object
  /// active in the hierarchy, in creation order; then lists half of holes are packed.
  void tick();

 private:
  template <class T>
  static void tickRun(const std::vector<Component*>& ticking, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      Component* c = ticking[i];
      if (c && c->readyToTick()) static_cast<T*>(c)->T::update();
    }
  }
  template <class T>
  ComponentKind& kindOf() {
    auto& slot = kinds_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_unique<ComponentKind>(sizeof(T), alignof(T));
      // A class that does not override update() inherits the base's, whose member pointer type
      // names Component.
      if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) slot->tickRun = &tickRun<T>;
    }
    return *slot;
  }
  void pack();
  void schedule();

  struct Run {
    ComponentKind* kind;
    size_t begin, end;
  };
  std::unordered_map<std::type_index, std::unique_ptr<ComponentKind>> kinds_;
  std::vector<Run> runs_;
  uint64_t created_ = 0;
  bool packDue_ = false;
  bool packAll_ = false;
};

}  // namespace engine
