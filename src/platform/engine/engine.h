// The engine: owns the scenes and every service the scripts use, and runs frames.
//
// One frame (step):
//   1. time advances by the unscaled frame time (scaled by the time scale);
//   2. components created since the last frame get start(), in creation order;
//   3. update() on every enabled component of an active object, in creation order;
//   4. timed sequences advance, then repeating calls, then delayed destroys (scaled time);
//   5. objects destroyed during the frame are removed;
//   6. a requested scene load takes effect.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/block_pool.h"
#include "platform/engine/component_store.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/object_index.h"
#include "platform/engine/preferences.h"
#include "platform/engine/random.h"
#include "platform/engine/registry.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/time.h"

namespace engine {

class Physics;
class Navigation;
class WalkerPass;

/// A background scene load: progress runs from 0 to 1 over a few frames, then the scene replaces
/// the current one at the end of that frame.
struct AsyncLoad {
  std::string name;
  float progress = 0.0f;
  bool done = false;
};

/// What a player did between frames through a widget, a service or the game's own controls: a
/// click, a flip, a slide, a scene opened, an ad closed. A replay's recorder watches these.
struct PlayerAction {
  enum class Kind { Click, Flip, Slide, Load, AdClose, VideoSkip, Call };
  PlayerAction(Kind k, const SceneObject* o = nullptr, float v = 0.0f, std::string_view n = {}, bool f = false)
      : kind(k), object(o), value(v), name(n), flag(f) {}
  Kind kind;
  /// The widget's object (Click, Flip, Slide).
  const SceneObject* object;
  /// The slider's value, or the argument of a Call.
  float value;
  /// The scene of a Load, the operation of a Call.
  std::string_view name;
  /// A Load runs the new scene's starts at once; a Call's argument is a bool.
  bool flag;
};

class Engine {
 public:
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- services ----
  Time& time() { return time_; }
  Input& input() { return input_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  RenderSettings& renderSettings() { return render_; }
  Physics& physics() { return *physics_; }
  Navigation& navigation() { return *navigation_; }
  /// The ground walkers' pass, stepped right after the components' updates.
  WalkerPass& walkers() { return *walkers_; }
  /// The preferences store (in memory until a backend is set).
  Preferences& prefs() { return *prefs_; }
  void setPreferences(Preferences* prefs) { prefs_ = prefs ? prefs : &memoryPrefs_; }
  AudioBackend& audio() { return *audio_; }
  void setAudioBackend(AudioBackend* backend) { audio_ = backend ? backend : &nullAudio_; }
  /// A group's gain, 0 to 1 (1 until set): the player's switch and volume for it.
  float audioGain(AudioGroup g) const { return audioGains_[static_cast<int>(g)]; }
  /// Set a group's gain (clamped to 0..1); the backend applies it to every source at once.
  void setAudioGain(AudioGroup g, float gain);
  /// A clip started to play (a source's play or a one-shot); the last few are kept for takeHeard.
  void noteHeard(const std::string& clip);
  /// The clips started since the last call, oldest first (captions read them).
  std::vector<std::string> takeHeard() { return std::exchange(heard_, {}); }
  /// A service of type T owned by the engine, made on first use (from the engine when T takes
  /// one) and kept until the engine goes, across scene loads: the kit's services (ad network,
  /// video ads) and the game's run-wide flags live here, so no script needs a global and two
  /// engines share nothing.
  template <class T>
  T& service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) {
      std::shared_ptr<void> made;
      if constexpr (std::is_constructible_v<T, Engine&>)
        made = std::make_shared<T>(*this);
      else
        made = std::make_shared<T>();
      it = services_.emplace(std::type_index(typeid(T)), std::move(made)).first;
    }
    return *static_cast<T*>(it->second.get());
  }
  /// Put a service in place (a test's fake, or a backend's real one).
  template <class T>
  void setService(std::shared_ptr<T> s) {
    services_[std::type_index(typeid(T))] = std::move(s);
  }
  /// Call fn once a frame, after the sequences (services that deliver events use it). Returns an id.
  int addFrameCallback(std::function<void()> fn);
  /// Stop calling a frame callback; safe from inside any callback, the removed one included.
  void removeFrameCallback(int id);
  /// Set the time scale (0 freezes scaled time), held within 0 to Time::kMaxTimeScale.
  void setTimeScale(float s) { time_.timeScale = s > 0.0f ? std::min(s, Time::kMaxTimeScale) : 0.0f; }

  // ---- application ----
  /// One watcher of the player's actions (empty for none). What a script does inside a frame is the
  /// game's own and is not passed on: a replay gets it again from the scripts.
  void setActionWatcher(std::function<void(const PlayerAction&)> watcher) { actionWatcher_ = std::move(watcher); }
  /// Tell the watcher what the player just did (widgets, the ad services, the driver, the window).
  void notePlayerAction(const PlayerAction& action) {
    if (actionWatcher_ && !stepping_) actionWatcher_(action);
  }

  /// Ask the application to quit; the loop that runs frames checks quitRequested().
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Forget a quit request (a headless run that keeps playing treats it as leaving the scene).
  void clearQuitRequest() { quitRequested_ = false; }
  /// Open a link through the platform (the default only logs it); never through a shell.
  void openLink(std::string_view url);
  void setLinkOpener(std::function<void(std::string_view)> opener) { linkOpener_ = std::move(opener); }

  // ---- objects ----
  /// A new object in the scene being built, or else the active scene, under parent if given.
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  /// A template: outside every hierarchy, never found or ticked, only copied.
  SceneObject* createTemplate(std::string name);
  /// Copy an object and its subtree at a world pose; the copy is active and live at once.
  SceneObject* instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  /// Destroy an object and its subtree at the end of this frame, or after `delay` scaled seconds.
  void destroy(SceneObject* object, float delay = 0.0f);
  /// Keep a root object (and its subtree) when scenes change.
  void dontDestroyOnLoad(SceneObject* object);
  /// First object active in the hierarchy with this name, or nullptr.
  SceneObject* find(std::string_view name) const;
  /// First object active in the hierarchy with this tag, or nullptr.
  SceneObject* findWithTag(std::string_view tag) const;
  /// Every object active in the hierarchy with this tag.
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  /// Every object (active or not) with this name.
  std::vector<SceneObject*> allNamed(std::string_view name) const;
  /// A scene object by "/"-separated path from a root of a loaded scene (active or not).
  SceneObject* findPath(std::string_view path) const;
  /// Root objects of the loaded scenes (the surviving ones first).
  std::vector<SceneObject*> roots() const;
  /// Every component of type T in the loaded scenes (on active objects unless includeInactive).
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (SceneObject* r : roots()) r->getComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    auto all = findObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // ---- scenes ----
  SceneCatalog& scenes() { return catalog_; }
  /// The script classes the game registered (static fields, classes with no instance yet).
  ClassList& classes() { return classes_; }
  /// Load by name or build index at the end of this frame. Unknown names log and change nothing.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  /// Load in the background; the returned progress object lives until the load is done.
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  /// Perform a requested load now (the driver's `load`, and the end of each frame).
  void applyPendingLoad();
  /// Load at once (creation runs; start waits for runStarts or the next frame). False if unknown
  /// or its data is broken; the current scene then stays.
  bool loadSceneNow(std::string_view name);
  bool loadSceneNow(int buildIndex);
  const std::string& activeSceneName() const;
  int activeSceneIndex() const;
  Scene* activeScene() const { return active_.get(); }

  // ---- frames ----
  /// Run one frame of `unscaledDt` seconds.
  void step(float unscaledDt);
  /// Call start() on every component waiting for it (the first thing a frame does).
  void runStarts();

  // ---- used by components and objects ----
  void startSequence(Component* owner, Sequence sequence);
  void stopSequences(Component* owner);
  void invokeRepeating(Component* owner, std::function<void()> fn, float interval);
  void cancelRepeating(Component* owner);
  void componentCreated(Component* c);
  void indexObject(SceneObject* o);
  void unindexObject(SceneObject* o);
  /// Move an object in the name or the tag index when that changes (its old key is still set).
  void reindexName(SceneObject* o, const std::string& newName);
  void reindexTag(SceneObject* o, const std::string& newTag);
  uint64_t nextObjectId() { return ++lastObjectId_; }
  /// Counts the changes to the scenes' shape: an object made, destroyed, given another parent or
  /// scene, a component added. What a view keeps of the scenes holds while this stays the same
  /// (activity, enabled flags and poses are not counted: read them each frame).
  uint64_t structureVersion() const { return structureVersion_; }
  void noteStructureChange() { ++structureVersion_; }
  /// Stamp of the world poses kept within this frame; 0 outside frames and while a scene is
  /// built, when every query works its pose out (direct writes to the local fields are seen).
  uint64_t poseStamp() const { return poseStamp_; }
  /// The generation handles WeakRef reads.
  ObjectSlots& objectSlots() { return slots_; }
  /// Where the objects live.
  BlockPool& objectPool() { return objectPool_; }
  /// Where the components live, and their ticking lists.
  ComponentStore& componentStore() { return components_; }
  bool isBuilding() const { return building_ != nullptr; }

 private:
  struct SequenceRun {
    Component* owner;
    Sequence sequence;
    uint64_t startFrame;
    bool dead = false;
  };
  struct Repeating {
    Component* owner;
    std::function<void()> fn;
    float interval;
    double elapsed;
    uint64_t startFrame;
    bool dead = false;
  };
  struct DelayedDestroy {
    WeakRef<SceneObject> object;
    double remaining;
  };

  bool loadEntry(const SceneCatalog::Entry& entry);
  void tearDown(Scene& scene);
  void destroyNow(SceneObject* o);
  void forgetOwner(Component* owner);
  void detachQueued(const std::vector<SceneObject*>& queue);
  void forgetDestroyedStarts();
  SceneObject* newObject(Scene* scene, std::string name);
  // A frame's stages; step() calls each only when its list has something in it.
  void flushDestroyed();
  void tickSequences();
  void tickRepeating();
  void advanceAsyncLoads();
  SceneObject* copyTree(const SceneObject& src, SceneObject* parent, Scene* scene);
  Scene* targetScene();

  Time time_;
  Input input_;
  Log log_;
  Random random_;
  RenderSettings render_;
  MemoryPreferences memoryPrefs_;
  Preferences* prefs_ = &memoryPrefs_;
  AudioBackend nullAudio_;
  AudioBackend* audio_ = &nullAudio_;
  float audioGains_[2] = {1.0f, 1.0f};
  std::vector<std::string> heard_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Navigation> navigation_;
  std::unique_ptr<WalkerPass> walkers_;
  std::function<void(std::string_view)> linkOpener_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  struct FrameCallback {
    int id;  // 0 once removed while the callbacks run
    std::function<void()> fn;
  };
  std::vector<FrameCallback> frameCallbacks_;
  bool runningCallbacks_ = false;
  std::function<void(const PlayerAction&)> actionWatcher_;
  int nextCallbackId_ = 1;
  void runFrameCallbacks();  // as the stages above
  bool quitRequested_ = false;

  SceneCatalog catalog_;
  ClassList classes_;
  // Before the scenes: their objects release their slots and blocks as they go.
  ObjectSlots slots_;
  BlockPool objectPool_{sizeof(SceneObject), alignof(SceneObject)};
  ComponentStore components_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;
  std::string pendingName_;
  int pendingIndex_ = -1;
  bool hasPending_ = false;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;

  std::vector<Component*> pendingStart_;
  std::vector<Component*> spareStarts_;
  bool startHoles_ = false;  // a component in pendingStart_ was destroyed
  std::vector<std::unique_ptr<SequenceRun>> sequences_;
  std::vector<std::unique_ptr<Repeating>> repeating_;
  std::vector<DelayedDestroy> delayed_;
  /// Inside step(): what starts now waits for the next frame's tick; what starts between frames
  /// is ticked by the very next frame.
  bool stepping_ = false;
  uint64_t startStamp() const;
  std::vector<SceneObject*> destroyQueue_;
  ObjectIndex byName_{&SceneObject::nameSlot_};
  ObjectIndex byTag_{&SceneObject::tagSlot_};
  uint64_t lastObjectId_ = 0;
  uint64_t poseStamp_ = 0;
  uint64_t structureVersion_ = 0;
  uint64_t lastPoseStamp_ = 0;
  bool bulkUnindex_ = false;
};

}  // namespace engine
