#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/engine/navigation.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "platform/engine/walker_pass.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-5;
// The most calls a repeating call makes in one frame: at the time scale's and the frame's bounds a
// call every 0.1 s makes 1,000.
constexpr int kMaxRepeatsPerFrame = 1000;

std::string notInBuild(std::string_view name) {
  return "Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build";
}
std::string notInBuild(int buildIndex) {
  return "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build";
}
}  // namespace

Engine::Engine(uint64_t seed)
    : random_(seed),
      physics_(std::make_unique<Physics>(*this)),
      navigation_(std::make_unique<Navigation>(*this)),
      walkers_(std::make_unique<WalkerPass>(*this)) {
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  persistent_->live = true;
}

Engine::~Engine() {
  // Tear down with the services still alive, so onDestroy may use them; then free the services
  // while the frame callbacks they remove still exist.
  if (active_) tearDown(*active_);
  tearDown(*persistent_);
  services_.clear();
}

void Engine::setAudioGain(AudioGroup g, float gain) {
  float& current = audioGains_[static_cast<int>(g)];
  const float clamped = std::clamp(gain, 0.0f, 1.0f);
  // Comparing the clamped value means a request for 1.5 while the gain is already 1 does not
  // disturb the mix.
  if (current == clamped) return;
  current = clamped;
  audio_->mixChanged();
}

void Engine::noteHeard(const std::string& clip) {
  // Nobody may be reading: the oldest go first.
  constexpr size_t kKept = 16;
  if (heard_.size() >= kKept) heard_.erase(heard_.begin());
  heard_.push_back(clip);
}

void Engine::openLink(std::string_view url) {
  if (linkOpener_)
    linkOpener_(url);
  else
    log_.write("Open link: " + std::string(url));
}

int Engine::addFrameCallback(std::function<void()> fn) {
  frameCallbacks_.push_back({nextCallbackId_, std::move(fn)});
  return nextCallbackId_++;
}

void Engine::removeFrameCallback(int id) {
  // Id 0 marks an entry removed during a pass, so it cannot name a callback.
  if (id <= 0) return;
  if (!runningCallbacks_) {
    std::erase_if(frameCallbacks_, [id](const FrameCallback& f) { return f.id == id; });
    return;
  }
  // While they run, erasing would shift the next callback under the loop's index: mark it instead.
  for (FrameCallback& f : frameCallbacks_)
    if (f.id == id) f.id = 0;
}

void Engine::runFrameCallbacks() {
  runningCallbacks_ = true;
  // By index, and each called through a copy: a callback may add or remove callbacks.
  for (size_t i = 0; i < frameCallbacks_.size(); ++i) {
    // The size is read again each turn, so a callback added during the pass still runs in it,
    // while one marked 0 is skipped.
    if (frameCallbacks_[i].id == 0) continue;
    auto fn = frameCallbacks_[i].fn;
    fn();
  }
  runningCallbacks_ = false;
  std::erase_if(frameCallbacks_, [](const FrameCallback& f) { return f.id == 0; });
}

// ---- objects --------------------------------------------------------------------------------------

Scene* Engine::targetScene() {
  // While a builder runs, its objects must go into the scene being built, not into the active one
  // that may soon be torn down.
  if (building_) return building_;
  if (!active_) {
    active_ = std::make_unique<Scene>("Untitled", -1);
    active_->live = true;
  }
  return active_.get();
}

SceneObject* Engine::newObject(Scene* scene, std::string name) {
  void* block = objectPool_.allocate();
  SceneObject* o;
  try {
    o = new (block) SceneObject(*this, scene, std::move(name));
  } catch (...) {
    objectPool_.release(block);
    throw;
  }
  scene->objects_.emplace_back(o);
  noteStructureChange();
  return o;
}

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
  Scene* scene = parent ? parent->scene() : targetScene();
  SceneObject* o = newObject(scene, std::move(name));
  if (parent) {
    // Children of a template are templates too, which keeps them out of the indexes below.
    o->template_ = parent->template_;
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  if (!o->template_) indexObject(o);
  // A root counts as having an active parent. In a scene still being built live is false, and
  // loadEntry() repeats this refresh once the scene goes live.
  o->refreshActiveInHierarchy(parent ? parent->activeInHierarchy() : true, scene->live);
  return o;
}

// A template is neither indexed nor refreshed here, so the lookups by name and tag do not see it
// and it is not activated.
SceneObject* Engine::createTemplate(std::string name) {
  SceneObject* o = newObject(targetScene(), std::move(name));
  o->template_ = true;
  return o;
}

SceneObject* Engine::copyTree(const SceneObject& src, SceneObject* parent, Scene* scene) {
  SceneObject* o = newObject(scene, src.name());
  // The tag is set before indexing, so the object is listed once, under its final tag. The copy
  // itself is no template even when the source is.
  o->setTag(src.tag());
  indexObject(o);
  o->activeSelf_ = src.activeSelf_;
  o->transform().localPosition = src.transform().localPosition;
  o->transform().localRotation = src.transform().localRotation;
  o->transform().localScale = src.transform().localScale;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  // Components are cloned before the children are copied, and nothing is activated on the way;
  // instantiate() refreshes the finished tree once.
  for (const auto& c : src.components())
    if (!c->destroyed_) o->attach(ComponentPtr(c->cloneInto(components_)));
  for (SceneObject* ch : src.children()) copyTree(*ch, o, scene);
  return o;
}

SceneObject* Engine::instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
  Scene* scene = parent ? parent->scene() : targetScene();
  // The copy is linked to its parent only afterwards. If the parent were the original itself,
  // linking first would put the copy among the children being copied and the recursion would not
  // end.
  SceneObject* copy = copyTree(original, nullptr, scene);
  // The root becomes active even if the original was switched off; its descendants keep their own
  // flags.
  copy->activeSelf_ = true;
  if (parent) {
    copy->parent_ = parent;
    parent->children_.push_back(copy);
  }
  // The pose is set after linking and before the refresh, so the components wake with the object
  // already in place.
  copy->transform().setPosition(position);
  copy->transform().setRotation(rotation);
  copy->refreshActiveInHierarchy(parent ? parent->activeInHierarchy() : true, scene->live);
  return copy;
}

void Engine::destroy(SceneObject* object, float delay) {
  if (!object || object->destroyed_ || object->destroyQueued_) return;
  if (delay > 0.0f) {
    // The weak reference lets the object be destroyed earlier by other means; step() then drops
    // this entry.
    delayed_.push_back({WeakRef<SceneObject>(object), delay});
    return;
  }
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object);
}

void Engine::destroyNow(SceneObject* o) {
  if (o->destroyed_) return;
  noteStructureChange();
  if (o->activeInHierarchy_) {
    o->activeSelf_ = false;
    o->refreshActiveInHierarchy(false, true);
  }
  for (size_t i = 0; i < o->children_.size(); ++i) destroyNow(o->children_[i]);
  for (auto& c : o->components_) {
    if (c->destroyed_) continue;
    if (c->created_) c->onDestroy();
    c->destroyed_ = true;
    forgetOwner(c.get());
    if (c->created_) {
      components_.stopTicking(c.get());
      startHoles_ = startHoles_ || !c->started_;
    }
  }
  if (!o->template_ && !bulkUnindex_) unindexObject(o);
  o->destroyed_ = true;
}

// A queued object leaves its parent's children unless an ancestor queued before it takes it down
// (then it goes with that subtree, in its order). The children lists are filtered once per parent,
// so destroying many children of one parent costs the same per child as destroying a few.
void Engine::detachQueued(const std::vector<SceneObject*>& queue) {
  std::unordered_set<const SceneObject*> seen, leaving;
  std::unordered_set<SceneObject*> parents;
  for (SceneObject* o : queue) {
    bool underSeen = false;
    // With a parent P and its child C, the queue P, C leaves C attached to go down with P, while
    // C, P detaches C first because P has not been seen yet.
    for (const SceneObject* p = o->parent_; p && !underSeen; p = p->parent_) underSeen = seen.count(p) > 0;
    seen.insert(o);
    if (underSeen || !o->parent_ || o->parent_->destroyed_) continue;
    leaving.insert(o);
    parents.insert(o->parent_);
  }
  for (SceneObject* p : parents)
    std::erase_if(p->children_, [&leaving](const SceneObject* c) { return leaving.count(c) > 0; });
  // Parents are cleared only after the whole queue was examined, since the ancestor walks above
  // need the tree intact.
  for (SceneObject* o : queue)
    if (leaving.count(o)) o->parent_ = nullptr;
}

// Destroyed components leave the start list in one pass before they are freed.
void Engine::forgetDestroyedStarts() {
  if (!startHoles_) return;
  std::erase_if(pendingStart_, [](const Component* c) { return c->destroyed_; });
  startHoles_ = false;
}

void Engine::flushDestroyed() {
  std::vector<SceneObject*> queue;
  // Swapping empties the member first, so a destroy requested by an onDestroy is collected for a
  // later flush instead of growing the list being walked.
  queue.swap(destroyQueue_);
  detachQueued(queue);
  for (SceneObject* o : queue) destroyNow(o);
  // This must come before the sweep, which frees the components the start list still points at.
  forgetDestroyedStarts();
  auto sweep = [](Scene& s) { std::erase_if(s.objects_, [](const ObjectPtr& p) { return p->destroyed_; }); };
  if (active_) sweep(*active_);
  sweep(*persistent_);
}

void Engine::dontDestroyOnLoad(SceneObject* object) {
  if (!object || object->scene_ == persistent_.get()) return;
  if (object->parent_) {
    log_.write("DontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  Scene* from = object->scene_;
  noteStructureChange();
  std::vector<SceneObject*> subtree{object};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (SceneObject* c : subtree[i]->children_) subtree.push_back(c);
  for (SceneObject* o : subtree) {
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(), [o](auto& p) { return p.get() == o; });
    if (it == from->objects_.end()) continue;
    persistent_->objects_.push_back(std::move(*it));
    from->objects_.erase(it);
    o->scene_ = persistent_.get();
  }
  // An object moved out of a scene still being built goes live now.
  if (!from->live) object->refreshActiveInHierarchy(true, true);
}

namespace {
bool findable(const SceneObject* o) { return o->activeInHierarchy() && !o->isDestroyed(); }
}  // namespace

SceneObject* Engine::find(std::string_view name) const { return byName_.findIf(name, findable); }

SceneObject* Engine::findWithTag(std::string_view tag) const { return byTag_.findIf(tag, findable); }

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out = byTag_.all(tag);
  std::erase_if(out, [](const SceneObject* o) { return !findable(o); });
  return out;
}

// No filter is applied here, so inactive objects are returned as well.
std::vector<SceneObject*> Engine::allNamed(std::string_view name) const { return byName_.all(name); }

std::vector<SceneObject*> Engine::roots() const {
  std::vector<SceneObject*> out = persistent_->roots();
  if (active_) {
    auto more = active_->roots();
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

// Splits at the first slash: "Level/Door/Handle" looks for roots named "Level" and asks each for
// "Door/Handle". The first active hit wins; otherwise the first inactive one is returned.
SceneObject* Engine::findPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  SceneObject* fallback = nullptr;
  for (SceneObject* r : roots()) {
    if (r->name() != head) continue;
    SceneObject* hit = r->findPath(rest);
    if (hit && hit->activeInHierarchy()) return hit;
    if (hit && !fallback) fallback = hit;
  }
  return fallback;
}

void Engine::indexObject(SceneObject* o) {
  if (o->isTemplate()) return;
  byName_.add(o->name(), o);
  byTag_.add(o->tag(), o);
}

void Engine::unindexObject(SceneObject* o) {
  if (o->isTemplate()) return;
  byName_.remove(o->name(), o);
  byTag_.remove(o->tag(), o);
}

// Only an object listed already moves: templates, destroyed objects and copies being made stay out.
void Engine::reindexName(SceneObject* o, const std::string& newName) {
  if (o->nameSlot_ < 0) return;
  byName_.remove(o->name(), o);
  byName_.add(newName, o);
}

void Engine::reindexTag(SceneObject* o, const std::string& newTag) {
  if (o->tagSlot_ < 0) return;
  byTag_.remove(o->tag(), o);
  byTag_.add(newTag, o);
}

void Engine::componentCreated(Component* c) {
  if (!c->resting()) components_.startTicking(c);
  pendingStart_.push_back(c);
}

// ---- scenes ---------------------------------------------------------------------------------------

void Engine::loadScene(std::string_view name) {
  if (!catalog_.find(name)) {
    log_.write(notInBuild(name));
    return;
  }
  pendingName_ = name;
  // A negative index tells applyPendingLoad() to go by name. A later request in the same frame
  // replaces this one.
  pendingIndex_ = -1;
  hasPending_ = true;
}

void Engine::loadScene(int buildIndex) {
  if (!catalog_.find(buildIndex)) {
    log_.write(notInBuild(buildIndex));
    return;
  }
  pendingName_.clear();
  pendingIndex_ = buildIndex;
  hasPending_ = true;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
  auto load = std::make_shared<AsyncLoad>();
  load->name = name;
  if (!catalog_.find(name)) {
    log_.write(notInBuild(name));
    // A scene that is not in the build yields a load that is already done, so a caller waiting on
    // it does not wait forever.
    load->done = true;
    return load;
  }
  asyncLoads_.push_back(load);
  return load;
}

void Engine::applyPendingLoad() {
  if (!hasPending_) return;
  // Cleared before loading, so a loadScene() call made while the new scene wakes up stays pending
  // for the next frame.
  hasPending_ = false;
  if (pendingIndex_ >= 0)
    loadSceneNow(pendingIndex_);
  else
    loadSceneNow(pendingName_);
}

bool Engine::loadSceneNow(std::string_view name) {
  const SceneCatalog::Entry* e = catalog_.find(name);
  if (!e) {
    log_.write(notInBuild(name));
    return false;
  }
  return loadEntry(*e);
}

bool Engine::loadSceneNow(int buildIndex) {
  const SceneCatalog::Entry* e = catalog_.find(buildIndex);
  if (!e) {
    log_.write(notInBuild(buildIndex));
    return false;
  }
  return loadEntry(*e);
}

bool Engine::loadEntry(const SceneCatalog::Entry& entry) {
  auto scene = std::make_unique<Scene>(entry.name, entry.buildIndex);
  // Builders write the local fields as they go: no pose is kept while they run.
  const uint64_t stamp = poseStamp_;
  poseStamp_ = 0;
  building_ = scene.get();
  std::string failure;
  try {
    entry.builder(*this);
    // A control bound to nothing fails here, with the names, rather than when it is pressed.
    if (std::string unresolved = unresolvedBindings(*scene); !unresolved.empty())
      failure = "bindings to missing operations:\n" + unresolved;
    // So does a name the window's controls call on an object that nothing there answers.
    if (std::string unanswered = unansweredCalls(*scene, catalog_.requirements()); !unanswered.empty())
      failure += (failure.empty() ? "" : "\n") + std::string("calls to missing operations:\n") + unanswered;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  building_ = nullptr;
  poseStamp_ = stamp == 0 ? 0 : ++lastPoseStamp_;
  if (!failure.empty()) {
    for (auto& o : scene->objects_)
      if (!o->isTemplate()) unindexObject(o.get());
    log_.write("Scene '" + entry.name + "' was not loaded: " + failure);
    return false;
  }
  if (active_) tearDown(*active_);
  active_ = std::move(scene);
  noteStructureChange();
  active_->live = true;
  for (SceneObject* r : active_->roots()) r->refreshActiveInHierarchy(true, true);
  navigation_->rebuild();
  return true;
}

void Engine::tearDown(Scene& scene) {
  // The whole scene goes: drop its objects from the indexes in one pass, not one by one.
  bulkUnindex_ = true;
  for (SceneObject* r : scene.roots()) {
    // Marked as queued so that a destroy() call on this root from one of its own callbacks does
    // nothing.
    r->destroyQueued_ = true;
    destroyNow(r);
  }
  for (auto& o : scene.objects_)
    if (!o->destroyed_) destroyNow(o.get());  // templates
  bulkUnindex_ = false;
  auto inScene = [&scene](const SceneObject* o) { return o->scene() == &scene; };
  byName_.removeIf(inScene);
  byTag_.removeIf(inScene);
  // Queue and start list are cleaned before the objects are freed below, or the next flush or
  // start pass would follow dangling pointers.
  std::erase_if(destroyQueue_, [&scene](SceneObject* o) { return o->scene() == &scene; });
  forgetDestroyedStarts();
  scene.objects_.clear();
}

const std::string& Engine::activeSceneName() const {
  static const std::string none;
  return active_ ? active_->name() : none;
}

int Engine::activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }

// ---- frames ---------------------------------------------------------------------------------------

void Engine::runStarts() {
  // The list is swapped with a spare whose room is kept: the components that wait for their
  // start (disabled ones) go back into it every frame without an allocation.
  std::vector<Component*> pending = std::move(spareStarts_);
  pending.clear();
  // Components created by a start() land in the emptied list and so wait for the next frame.
  pending.swap(pendingStart_);
  for (size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i];
    if (c->destroyed_ || c->started_) continue;
    if (c->isActiveAndEnabled()) {
      c->started_ = true;
      c->start();
    } else {
      pendingStart_.push_back(c);
    }
  }
  spareStarts_ = std::move(pending);
  // A start step may have switched a level (and its terrain) on: its walk grid is built now, not
  // in the frame of its first path request.
  navigation_->keepCurrent();
}

// Gives the frame number in which a new run must not advance. Inside a step that is the current
// frame; between steps the counter has already moved on, so at 5 it returns 4 and the run advances
// in frame 5. Before the first frame it returns a value that matches no real frame.
uint64_t Engine::startStamp() const {
  if (stepping_) return time_.frameCount;
  return time_.frameCount == 0 ? ~0ull : time_.frameCount - 1;
}

void Engine::step(float unscaledDt) {
  // Held within a frame's bounds: NaN and negative times are no time.
  unscaledDt = unscaledDt > 0.0f ? std::min(unscaledDt, Time::kMaxFrameSeconds) : 0.0f;
  stepping_ = true;
  // A new stamp: what was written between frames, through the fields or not, is seen.
  poseStamp_ = ++lastPoseStamp_;
  time_.unscaledDeltaTime = unscaledDt;
  time_.deltaTime = unscaledDt * time_.timeScale;
  time_.unscaledTime += unscaledDt;
  time_.time += time_.deltaTime;

  // Each list is looked at here, not in a call: most frames most of them are empty.
  if (!pendingStart_.empty())
    runStarts();
  else
    navigation_->keepCurrent();  // as runStarts does: a level switched on has its grid at once
  components_.tick();
  if (walkers_->size()) walkers_->step(time_.deltaTime);
  if (!sequences_.empty()) tickSequences();
  if (!repeating_.empty()) tickRepeating();
  if (!frameCallbacks_.empty()) runFrameCallbacks();

  if (!delayed_.empty()) {
    std::vector<DelayedDestroy> due;
    for (auto& d : delayed_) {
      d.remaining -= time_.deltaTime;
      if (d.remaining <= kTimeEpsilon) due.push_back(d);
    }
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return d.remaining <= kTimeEpsilon || !d.object.get(); });
    for (auto& d : due)
      if (SceneObject* o = d.object.get()) destroy(o);
  }

  if (!asyncLoads_.empty()) advanceAsyncLoads();

  if (!destroyQueue_.empty()) flushDestroyed();
  applyPendingLoad();
  ++time_.frameCount;
  stepping_ = false;
  poseStamp_ = 0;
}

void Engine::advanceAsyncLoads() {
  for (auto& load : asyncLoads_) {
    // Progress counts frames, not work done: from 0 it takes four to reach 1. The real load then
    // happens at the end of that same step.
    load->progress = std::min(1.0f, load->progress + 0.25f);
    if (load->progress >= 1.0f && !load->done) {
      load->done = true;
      loadScene(std::string_view(load->name));
    }
  }
  std::erase_if(asyncLoads_, [](const std::shared_ptr<AsyncLoad>& l) { return l->done; });
}

void Engine::startSequence(Component* owner, Sequence sequence) {
  if (!owner->object_->activeInHierarchy()) {
    log_.write("Sequence couldn't be started because " + owner->object_->name() + " is inactive");
    return;
  }
  auto run = std::make_unique<SequenceRun>(SequenceRun{owner, std::move(sequence), startStamp()});
  // The run is held by pointer, so raw stays valid even if its first steps start other sequences
  // and the list reallocates.
  SequenceRun* raw = run.get();
  sequences_.push_back(std::move(run));
  ++owner->sequenceCount_;
  // Advancing by 0 runs the steps due at once. The stop test reads dead first because
  // forgetOwner() sets the owner to null together with it.
  raw->sequence.advance(
      0.0, [raw] { return raw->dead || raw->owner->destroyed_ || !raw->owner->object_->activeInHierarchy(); });
  if (raw->sequence.done()) raw->dead = true;
}

// A destroyed component is freed at the end of the frame: its runs must not point at it any more.
// The counts say whether there is anything to find, which spares a scan per component when a
// whole scene goes.
void Engine::forgetOwner(Component* owner) {
  if (owner->sequenceCount_ > 0)
    for (auto& r : sequences_)
      if (r->owner == owner) r->dead = true, r->owner = nullptr;
  if (owner->repeatingCount_ > 0)
    for (auto& r : repeating_)
      if (r->owner == owner) r->dead = true, r->owner = nullptr;
  // The sweeps skip runs without an owner, so these counts are not lowered a second time.
  owner->sequenceCount_ = 0;
  owner->repeatingCount_ = 0;
}

// Only marks the runs, so a sequence may stop itself while it is advancing; tickSequences() erases
// them and corrects the count.
void Engine::stopSequences(Component* owner) {
  for (auto& r : sequences_)
    if (r->owner == owner) r->dead = true;
}

void Engine::tickSequences() {
  const double dt = time_.deltaTime;
  for (size_t i = 0; i < sequences_.size(); ++i) {
    SequenceRun* r = sequences_[i].get();
    if (r->dead || r->startFrame == time_.frameCount) continue;
    if (r->owner->destroyed_ || !r->owner->object_->activeInHierarchy()) {
      r->dead = true;
      continue;
    }
    r->sequence.advance(dt, [r] { return r->dead || r->owner->destroyed_ || !r->owner->object_->activeInHierarchy(); });
    if (r->sequence.done()) r->dead = true;
  }
  std::erase_if(sequences_, [](const std::unique_ptr<SequenceRun>& r) {
    if (r->dead && r->owner) --r->owner->sequenceCount_;
    return r->dead;
  });
}

void Engine::invokeRepeating(Component* owner, std::function<void()> fn, float interval) {
  auto rep = std::make_unique<Repeating>(Repeating{owner, std::move(fn), interval, 0.0, startStamp()});
  Repeating* raw = rep.get();
  repeating_.push_back(std::move(rep));
  ++owner->repeatingCount_;
  // The first call comes at once, after the run is registered, so fn may already cancel it.
  raw->fn();
}

void Engine::cancelRepeating(Component* owner) {
  if (owner->repeatingCount_ == 0) return;
  for (auto& r : repeating_)
    if (r->owner == owner) r->dead = true;
}

void Engine::tickRepeating() {
  if (time_.timeScale > 0.0f) {
    for (size_t i = 0; i < repeating_.size(); ++i) {
      Repeating* r = repeating_[i].get();
      if (r->dead || r->startFrame == time_.frameCount) continue;
      r->elapsed += time_.deltaTime;
      // A frame catches up a bounded number of calls; a longer backlog is dropped, not carried on
      // into every frame after.
      for (int calls = 0; !r->dead && r->interval > 0.0f && r->elapsed + kTimeEpsilon >= r->interval; ++calls) {
        if (calls == kMaxRepeatsPerFrame) {
          r->elapsed = std::fmod(r->elapsed, static_cast<double>(r->interval));
          break;
        }
        r->elapsed -= r->interval;
        r->fn();
      }
    }
  }
  std::erase_if(repeating_, [](const std::unique_ptr<Repeating>& r) {
    if (r->dead && r->owner) --r->owner->repeatingCount_;
    return r->dead;
  });
}

}  // namespace engine
