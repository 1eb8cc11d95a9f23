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
class Engine;
class SceneObject;
class Sequence;
struct Transform;

class Component {
 public:
  Component() = default;
  /// Copies the configuration, never the engine's bookkeeping (used when a template is copied).
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  /// The registry entry of the most derived class (WP_COMPONENT provides it).
  virtual const ClassInfo& classInfo() const = 0;
  /// A copy with the same configuration, not yet attached (WP_COMPONENT provides it).
  virtual std::unique_ptr<Component> clone() const = 0;

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  /// The default does nothing and tells the engine to stop calling it.
  virtual void update() { ticks_ = false; }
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
  bool ticks_ = true;
  bool destroyed_ = false;
  int sequenceCount_ = 0;
  int repeatingCount_ = 0;
  size_t liveIndex_ = 0;
  static constexpr size_t kNotTicking = ~size_t{0};  ///< liveIndex_ once it left the ticking list
  SceneObject* object_ = nullptr;

 private:
  bool enabled_ = true;
};

}  // namespace engine
