// Components: the behaviour attached to scene objects.
//
// Lifecycle, in this order (docs/engine.md has the whole story):
//   1. onCreate()   once, the first time the object is active in the hierarchy; an object that
//                   starts inactive is created when it is first activated. Scene data is already set.
//   2. onEnable()   each time the component becomes enabled on an active object (right after
//                   onCreate the first time); onDisable() each time that stops being so.
//   3. start()      once, before the component's first frame tick (at the start of the next frame,
//                   or when the driver finishes a scene load).
//   4. update()     every frame while the component is enabled and its object active in the hierarchy.
//   5. onDestroy()  once, when the object is destroyed (created components only).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class ClassInfo;
class Component;
class ComponentStore;
struct ComponentKind;
class Engine;
class SceneObject;
class Sequence;
struct Transform;

/// Gives a component back to the pool it came from (components are made by their engine).
struct ComponentDelete {
  void operator()(Component* c) const;
};
/// How an object owns its components.
using ComponentPtr = std::unique_ptr<Component, ComponentDelete>;

class Component {
 public:
  Component() = default;
  /// Copies the configuration, never the engine's bookkeeping (used when a template is copied).
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  /// The registry entry of the most derived class (WP_COMPONENT provides it).
  virtual const ClassInfo& classInfo() const = 0;
  /// A copy with the same configuration, made in the store, not yet attached (WP_COMPONENT provides it).
  virtual Component* cloneInto(ComponentStore& store) const = 0;

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  /// The default does nothing: components of a class that does not override it never tick.
  virtual void update() {}
  virtual void onDestroy() {}

  /// The object this component is attached to.
  SceneObject& object() const { return *object_; }
  /// The engine running the object.
  Engine& engine() const;
  /// Shorthand for object().transform().
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  /// Enable or disable; sends onEnable/onDisable when the object is active in the hierarchy.
  void setEnabled(bool on);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Leave the frame's updates until wake(), for a component with nothing to do for a while (or
  /// one a pass steps instead). wake() joins them again, last in the frame's order, from the next
  /// frame's updates; both do nothing for a class with no update() or a destroyed component.
  void rest();
  void wake();
  bool resting() const { return resting_; }

  /// A component of type T on the same object, or nullptr.
  template <class T>
  T* getComponent() const;

  /// Start a timed sequence owned by this component. Its first steps run now; it ends at its last
  /// step or when the object is deactivated or destroyed.
  void startSequence(Sequence sequence);
  /// End every sequence this component started.
  void stopAllSequences();
  /// Call fn now and then every `interval` scaled seconds (never while the time scale is 0),
  /// until the object is destroyed or cancelRepeating() is called.
  void invokeRepeating(std::function<void()> fn, float interval);
  void cancelRepeating();

  // Engine bookkeeping; scripts never touch these.
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  int sequenceCount_ = 0;
  int repeatingCount_ = 0;
  /// Place in its class's ticking list (kNotTicking when not in it).
  size_t tickIndex_ = kNotTicking;
  static constexpr size_t kNotTicking = ~size_t{0};
  /// Its class's pool and ticking list (null for a component made outside a store).
  ComponentKind* kind_ = nullptr;
  SceneObject* object_ = nullptr;
  /// Started, enabled, not destroyed and on an object active in the hierarchy: update() runs.
  bool readyToTick() const;

 private:
  bool enabled_ = true;
  bool resting_ = false;
};

}  // namespace engine
