/*
 * Exercises the engine's frame cycle and object model: scene loads, lookups, messages,
 * destruction, audio, callbacks, parenting, operations and world poses. Tests build objects on a
 * fresh engine, step it by hand and compare what small recording components noted with the
 * expected order. Updates run first within a step, and queued scene loads and destroys take effect
 * at its end, so many checks look at the same state before and after a step. The later transform
 * tests compare reads made inside an update with reads made between frames, since the two may take
 * different routes to the same result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Kept outside the probes so that a destroy entry can still be read once its probe is gone. It
// carries over from test to test, so SetUp empties it.
std::vector<std::string> g_log;

// Records its updates and can ask for a scene load from inside one.
class Probe : public engine::Component {
  WP_COMPONENT(Probe)
 public:
  std::string label = "p";
  std::string loadOnUpdate;
  void update() override {
    g_log.push_back(label + ".update");
    // An empty name means no load. The name is cleared after the request, so a probe that lives on
    // does not ask again in the next frame.
    if (!loadOnUpdate.empty()) {
      engine().loadScene(loadOnUpdate);
      loadOnUpdate.clear();
    }
  }
  void onDestroy() override { g_log.push_back(label + ".destroy"); }
  void Hello() { g_log.push_back(label + ".hello"); }
  static void describe(engine::ClassBuilder<Probe>& c) {
    c.field("label", &Probe::label, "name in the log");
    c.field("loadOnUpdate", &Probe::loadOnUpdate, "scene to load from the next update");
    c.op("Hello", &Probe::Hello, "log a greeting");
  }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    // Makes a scene builder for a label. The builder keeps the bare pointer and runs later, which
    // works because the labels passed in are string literals.
    auto scene = [](const char* label) {
      return [label](engine::Engine& e) {
        auto* o = e.createObject(std::string(label) + "Root");
        o->setTag("Scenery");
        o->addComponent<Probe>()->label = label;
      };
    };
    engine.scenes().add("First", 0, scene("first"));
    engine.scenes().add("Second", 1, scene("second"));
    // Creates an object before it throws, so that there is something half built to get rid of.
    engine.scenes().add("Broken", 2, [](engine::Engine& e) {
      e.createObject("HalfBuilt");
      throw engine::SceneBuildError("bad level data");
    });
  }
  // The label is set after the component is added, so anything logged before that would carry the
  // default "p".
  Probe* probe(const char* name, const char* label, engine::SceneObject* parent = nullptr) {
    auto* p = engine.createObject(name, parent)->addComponent<Probe>();
    p->label = label;
    return p;
  }
  // The test framework makes a new fixture for each test, so scenes, time scale and objects do not
  // leak from one to the next.
  engine::Engine engine;
};

TEST_F(EngineTest, SceneLoadsTakeEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.loadSceneNow("First"));
  auto* early = engine.createObject("Early")->addComponent<Probe>();
  early->label = "early";
  // Early was created before Late, so its request comes while Late still has its update to run.
  early->loadOnUpdate = "Second";
  auto* late = engine.createObject("Late")->addComponent<Probe>();
  late->label = "late";
  g_log.clear();
  engine.step(kDt);
  // The load was asked for first thing, yet the rest of the frame ran in the old scene.
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.update", "early.update", "late.update", "first.destroy",
                                             "early.destroy", "late.destroy"}));
  EXPECT_EQ(engine.activeSceneName(), "Second");
  EXPECT_EQ(engine.find("firstRoot"), nullptr);
  ASSERT_NE(engine.find("secondRoot"), nullptr);
  // The new scene's probe had logged nothing in the frame that loaded it; its first update belongs
  // to the next step.
  g_log.clear();
  engine.step(kDt);
  EXPECT_EQ(g_log, std::vector<std::string>{"second.update"});

  // By build index, likewise at the end of the frame.
  engine.loadScene(0);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  engine.step(kDt);
  EXPECT_EQ(engine.activeSceneName(), "First");
}

TEST_F(EngineTest, UnknownOrBrokenScenesLogAndLeaveTheSceneAsItWas) {
  ASSERT_TRUE(engine.loadSceneNow("First"));
  engine.step(kDt);
  engine.log().clear();
  engine.loadScene("Nowhere");
  engine.loadScene(42);
  engine.step(kDt);
  EXPECT_EQ(engine.activeSceneName(), "First");
  // Both requests leave their own line, by name and by index, although they were made in the same
  // frame.
  ASSERT_EQ(engine.log().lines().size(), 2u);
  EXPECT_NE(engine.log().lines()[0].find("Nowhere"), std::string::npos);

  engine.loadScene("Broken");
  engine.step(kDt);
  EXPECT_EQ(engine.activeSceneName(), "First");
  EXPECT_NE(engine.find("firstRoot"), nullptr);
  EXPECT_EQ(engine.find("HalfBuilt"), nullptr) << "nothing of a broken scene stays";
  EXPECT_NE(engine.log().lines().back().find("bad level data"), std::string::npos);
}

// Progress may not fall from one frame to the next, and at least two frames have to pass before
// the load is done.
TEST_F(EngineTest, AsyncLoadsReportProgressThenLoad) {
  ASSERT_TRUE(engine.loadSceneNow("First"));
  auto load = engine.loadSceneAsync("Second");
  std::vector<float> progress;
  // The limit of ten frames keeps a load that never finishes from hanging the test.
  for (int i = 0; i < 10 && !load->done; ++i) {
    engine.step(kDt);
    progress.push_back(load->progress);
  }
  EXPECT_TRUE(load->done);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  ASSERT_GE(progress.size(), 2u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // An unknown scene still gives a handle, already done, so a caller waiting for it does not wait
  // forever.
  EXPECT_TRUE(engine.loadSceneAsync("Nowhere")->done);
}

TEST_F(EngineTest, FindsSeeOnlyObjectsActiveInTheHierarchy) {
  auto* parent = engine.createObject("Parent");
  auto* a = engine.createObject("Deer", parent);
  auto* b = engine.createObject("Deer");
  a->setTag("Stag");
  b->setTag("Stag");
  // Shares both name and tag with the two real deer, so a lookup that let templates in would count
  // three.
  auto* tmpl = engine.createTemplate("Deer");
  tmpl->setTag("Stag");

  EXPECT_EQ(engine.find("Deer"), a);
  EXPECT_EQ(engine.findWithTag("Stag"), a);
  EXPECT_EQ(engine.findAllWithTag("Stag").size(), 2u) << "templates are never found";
  // Hides the first deer through its parent while its own active flag stays set; the lookups must
  // then pass on to the second.
  parent->setActive(false);
  EXPECT_EQ(engine.find("Deer"), b);
  EXPECT_EQ(engine.findAllWithTag("Stag"), std::vector<engine::SceneObject*>{b});
  b->setActive(false);
  EXPECT_EQ(engine.find("Deer"), nullptr);
  EXPECT_EQ(engine.findWithTag("Stag"), nullptr);
  EXPECT_EQ(engine.allNamed("Deer").size(), 2u) << "inactive ones are still listed by name";

  // Renames and retags move the object in the index.
  b->setActive(true);
  b->setName("Doe");
  b->setTag("Hind");
  EXPECT_EQ(engine.find("Deer"), nullptr);
  EXPECT_EQ(engine.find("Doe"), b);
  EXPECT_EQ(engine.findWithTag("Hind"), b);
  EXPECT_EQ(engine.findWithTag("Stag"), nullptr);

  // A destroyed object is found until the end of the frame, then never again.
  engine.destroy(b);
  EXPECT_EQ(engine.find("Doe"), b);
  engine.step(kDt);
  EXPECT_EQ(engine.find("Doe"), nullptr);
  EXPECT_TRUE(engine.allNamed("Doe").empty());
}

// Components on one object hear the message in the order they were added, then the parent's, and
// so on up to the root.
TEST_F(EngineTest, MessagesClimbToEveryAncestor) {
  auto* root = engine.createObject("Root");
  auto* mid = engine.createObject("Mid", root);
  auto* leaf = engine.createObject("Leaf", mid);
  probe("Side", "side", root);  // a sibling branch hears nothing
  root->addComponent<Probe>()->label = "root";
  leaf->addComponent<Probe>()->label = "leaf1";
  leaf->addComponent<Probe>()->label = "leaf2";
  auto* quiet = mid->addComponent<Probe>();
  quiet->label = "mid";
  quiet->setEnabled(false);  // disabled components still hear messages
  g_log.clear();
  leaf->sendMessageUpwards("Hello");
  EXPECT_EQ(g_log, (std::vector<std::string>{"leaf1.hello", "leaf2.hello", "mid.hello", "root.hello"}));
}

// Half a second is 30 frames at full speed and 60 at half speed. At scale zero no scaled time
// passes, so the object outlasts the whole loop.
TEST_F(EngineTest, DelayedDestroysCountScaledTime) {
  struct Case {
    float scale;
    int frames;  // until a destroy with a 0.5 s delay has happened; -1 never
  };
  for (Case c : {Case{1.0f, 30}, Case{0.5f, 60}, Case{0.0f, -1}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.scale));
    engine.setTimeScale(c.scale);
    auto* o = engine.createObject("Doomed");
    engine.createObject("Child", o)->addComponent<Probe>()->label = "child";
    // The weak reference tells when the object has gone without touching its freed memory.
    engine::WeakRef<engine::SceneObject> ref(o);
    engine.destroy(o, 0.5f);
    int gone = -1;
    for (int i = 1; i <= 200 && gone < 0; ++i) {
      engine.step(kDt);
      if (!ref) gone = i;
    }
    EXPECT_EQ(gone, c.frames);
    if (gone > 0) {
      EXPECT_EQ(engine.find("Child"), nullptr) << "with its subtree";
    }
    // Puts the speed back and removes an object that outlasted its case, so neither the scale nor
    // a second "Doomed" reaches what follows.
    engine.setTimeScale(1.0f);
    if (ref) engine.destroy(ref.get());
    engine.step(kDt);
  }
  // A delayed destroy of an object destroyed meanwhile is harmless.
  auto* o = engine.createObject("Twice");
  // The delay of 0.2 seconds runs out after about 12 frames, long after the second call has
  // removed the object; the 30 steps go well past that moment.
  engine.destroy(o, 0.2f);
  engine.destroy(o);
  for (int i = 0; i < 30; ++i) engine.step(kDt);
  EXPECT_EQ(engine.find("Twice"), nullptr);
}

TEST_F(EngineTest, ObjectsKeptAcrossLoadsSurviveWithTheirChildren) {
  ASSERT_TRUE(engine.loadSceneNow("First"));
  auto* keeper = probe("Keeper", "keeper");
  probe("KeptChild", "kept-child", &keeper->object());
  // Keeping the root is enough for its child, which is never passed in itself.
  engine.dontDestroyOnLoad(&keeper->object());
  auto* child = engine.find("KeptChild");
  auto* leftChild = engine.createObject("LeftChild", engine.createObject("Left"));
  engine.log().clear();
  // The refusal leaves a log line and changes nothing, so this child goes with the old scene like
  // its parent.
  engine.dontDestroyOnLoad(leftChild);  // only roots can be kept
  EXPECT_EQ(engine.log().lines().size(), 1u);

  engine.loadScene("Second");
  engine.step(kDt);
  ASSERT_EQ(engine.activeSceneName(), "Second");
  EXPECT_EQ(engine.find("Keeper"), &keeper->object());
  EXPECT_EQ(engine.find("KeptChild"), child);
  EXPECT_EQ(engine.find("firstRoot"), nullptr);
  EXPECT_EQ(engine.find("LeftChild"), nullptr);
  g_log.clear();
  engine.step(kDt);
  // The kept probes are older than the new scene's, so they still update first.
  EXPECT_EQ(g_log, (std::vector<std::string>{"keeper.update", "kept-child.update", "second.update"}));
  // The kept objects come first among the roots.
  auto roots = engine.roots();
  // Keeper and the new scene's root; the kept child hangs below Keeper and is not counted.
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0], &keeper->object());
}

// The audio layer's un-pause: a paused source goes on, a source a stop cut off starts over, and
// one that ended by itself or never played stays silent.
TEST_F(EngineTest, UnPauseResumesWhatAPauseOrAStopCutOffAndNothingElse) {
  auto source = [this](const char* name, bool loop) {
    auto* s = engine.createObject(name)->addComponent<engine::AudioSource>();
    s->clip = engine::makeClip(name, 0.5f);
    s->loop = loop;
    return s;
  };
  auto* paused = source("paused", true);
  auto* stopped = source("stopped", true);
  auto* ended = source("ended", false);
  auto* silent = source("silent", true);
  for (auto* s : {paused, stopped, ended}) s->play();
  // 40 frames are about 0.67 seconds, longer than the 0.5 second clip. The looping sources start
  // over and are still playing when they are paused and stopped.
  for (int i = 0; i < 40; ++i) engine.step(1.0f / 60.0f);  // the short clip ends by itself
  paused->pause();
  stopped->stop();
  ASSERT_FALSE(ended->isPlaying());
  for (auto* s : {paused, stopped, ended, silent}) s->unPause();
  EXPECT_TRUE(paused->isPlaying());
  // The pause kept its place in the clip, whereas the stopped source below begins again from zero.
  EXPECT_GT(paused->time(), 0.0f);
  EXPECT_TRUE(stopped->isPlaying());
  EXPECT_EQ(stopped->time(), 0.0f);
  EXPECT_FALSE(ended->isPlaying());
  EXPECT_FALSE(silent->isPlaying());
}

TEST_F(EngineTest, FrameCallbacksRemovedWhileTheyRunCostNoOtherOneAFrame) {
  std::vector<std::string> calls;
  // Captured by reference because an id is known only once its callback has been added, while the
  // callbacks read it later, during the step.
  int first = 0, third = 0;
  first = engine.addFrameCallback([&] {
    calls.push_back("first");
    engine.removeFrameCallback(first);
  });
  engine.addFrameCallback([&] {
    calls.push_back("second");
    engine.removeFrameCallback(third);  // a later one, not yet run this frame
  });
  third = engine.addFrameCallback([&] { calls.push_back("third"); });
  engine.step(kDt);
  engine.step(kDt);
  // First removes itself and second must still run in that frame. Third is taken out before its
  // turn and never runs. In the next frame second removes it again, which does nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

// Taking itself, its child or its grandchild as a parent would close a loop in the tree, so each
// attempt is logged and the tree stays as it was.
TEST_F(EngineTest, ParentingOntoItselfOrADescendantIsRefused) {
  auto* top = engine.createObject("Top");
  auto* middle = engine.createObject("Middle", top);
  auto* bottom = engine.createObject("Bottom", middle);
  // Gives Bottom a world position that comes from Top alone, so the check below also shows that
  // the chain of parents is still whole.
  top->transform().localPosition = engine::Vec3(1, 0, 0);
  for (engine::SceneObject* below : {top, middle, bottom}) {
    engine.log().clear();
    top->setParent(below);
    EXPECT_EQ(top->parent(), nullptr);
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_NE(engine.log().lines()[0].find("Top"), std::string::npos);
  }
  EXPECT_EQ(middle->parent(), top);
  EXPECT_EQ(bottom->transform().position(), engine::Vec3(1, 0, 0));
  bottom->setParent(top);  // upwards is fine
  EXPECT_EQ(bottom->parent(), top);
  EXPECT_EQ(middle->children().size(), 0u);
}

enum class Side { Left, Right };
// The number of values a Side can take, which bounds the integers accepted for it: 1 turns right,
// while 2 and -1 are refused.
constexpr int enumCount(Side) { return 2; }

// Notes each call that gets through with its arguments, so a refused operation shows as an empty
// list.
class Receiver : public engine::Component {
  WP_COMPONENT(Receiver)
 public:
  std::vector<std::string> calls;
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  void Turn(Side s) { calls.push_back(s == Side::Left ? "Turn Left" : "Turn Right"); }
  void Pair(int a, const std::string& b) { calls.push_back("Pair " + std::to_string(a) + " " + b); }
  static void describe(engine::ClassBuilder<Receiver>& c) {
    c.op("Count", &Receiver::Count, "an integer");
    c.op("Turn", &Receiver::Turn, "an enum");
    c.op("Pair", &Receiver::Pair, "two arguments");
  }
};

TEST_F(EngineTest, OperationsRefuseArgumentsThatDoNotFitAndCallNothing) {
  using engine::Value;
  auto* r = engine.createObject("Receiver")->addComponent<Receiver>();
  struct Case {
    const char* op;
    Value arg;
    const char* call;  // nullptr: refused
  };
  // An operation with one parameter takes the value itself; one with two takes a list of exactly
  // two. Nothing is converted to make it fit: 1.0f is no enum value and 2 is no string.
  const Case cases[] = {
      {"Count", Value(3), "Count 3"},
      {"Count", Value("three"), nullptr},
      {"Count", Value(), nullptr},
      {"Turn", Value(1), "Turn Right"},
      {"Turn", Value(2), nullptr},
      {"Turn", Value(-1), nullptr},
      {"Turn", Value(1.0f), nullptr},
      {"Pair", Value::makeList({Value(1), Value("b")}), "Pair 1 b"},
      {"Pair", Value::makeList({Value(1)}), nullptr},
      {"Pair", Value::makeList({Value(1), Value(2)}), nullptr},
      {"Pair", Value::makeList({Value(1), Value("b"), Value("c")}), nullptr},
      {"Pair", Value(1), nullptr},
  };
  for (const Case& c : cases) {
    r->calls.clear();
    // The result has to agree with the record: true with exactly one call made, false with none.
    EXPECT_EQ(engine::callOperation(*r, c.op, c.arg), c.call != nullptr) << c.op;
    EXPECT_EQ(r->calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << c.op;
  }
}

TEST_F(EngineTest, IndexesKeepCreationOrderThroughRemovalsAndRenames) {
  std::vector<engine::SceneObject*> deer;
  deer.reserve(12);
  for (int i = 0; i < 12; ++i) deer.push_back(engine.createObject("Deer"));
  // Most of them go (the list is packed on the way), one is renamed away and back.
  for (int i : {0, 1, 2, 4, 5, 7, 8, 10}) engine.destroy(deer[i]);
  // Renaming takes the deer out of the list and naming it back adds it at the end, so it loses its
  // early place: the order becomes 6, 9, 11, 3.
  deer[3]->setName("Doe");
  deer[3]->setName("Deer");
  engine.step(kDt);
  EXPECT_EQ(engine.allNamed("Deer"), (std::vector<engine::SceneObject*>{deer[6], deer[9], deer[11], deer[3]}));
  EXPECT_EQ(engine.find("Deer"), deer[6]);
  deer[6]->setActive(false);
  EXPECT_EQ(engine.find("Deer"), deer[9]);
  // Four deer are left and one of them is inactive. None was given a tag, so they are found under
  // the default one.
  EXPECT_EQ(engine.findAllWithTag("Untagged").size(), 3u);
  EXPECT_TRUE(engine.allNamed("Doe").empty());
}

// All four probes still update in the frame that destroys three of them. Calf is queued before its
// parent, so it goes first and is not destroyed a second time when Lead takes its subtree along.
TEST_F(EngineTest, ObjectsDestroyedInOneFrameGoInTheOrderTheyWereQueued) {
  auto* herd = engine.createObject("Herd");
  auto* lead = probe("Lead", "lead", herd);
  auto* calf = probe("Calf", "calf", &lead->object());
  auto* last = probe("Last", "last", herd);
  probe("Stays", "stays", herd);
  engine.destroy(&calf->object());  // first in the queue: goes alone, before its parent
  engine.destroy(&last->object());
  engine.destroy(&lead->object());
  g_log.clear();
  engine.step(kDt);
  EXPECT_EQ(g_log, (std::vector<std::string>{"lead.update", "calf.update", "last.update", "stays.update",
                                             "calf.destroy", "last.destroy", "lead.destroy"}));
  ASSERT_EQ(herd->children().size(), 1u);
  EXPECT_EQ(herd->children()[0]->name(), "Stays");
}

// A reference is tied to the object it was made for and not to the slot: once that object is gone
// it stays null, even with a new one in the same place.
TEST_F(EngineTest, AWeakRefStaysGoneWhenAnotherObjectTakesItsPlace) {
  auto* first = probe("First", "first");
  engine::WeakRef<engine::SceneObject> toObject(&first->object());
  engine::WeakRef<Probe> toProbe(first);
  engine.destroy(&first->object());
  EXPECT_EQ(toObject.get(), &first->object()) << "gone only at the end of the frame";
  engine.step(kDt);
  auto* second = probe("Second", "second");  // reuses the freed object's handle slot
  engine::WeakRef<Probe> toSecond(second);
  EXPECT_EQ(toObject.get(), nullptr);
  EXPECT_EQ(toProbe.get(), nullptr);
  EXPECT_EQ(toSecond.get(), second);
  // A reference that was never given a target tests false, like one whose target has gone.
  EXPECT_FALSE(engine::WeakRef<Probe>());
}

// Moves its parent through a setter, or writes the parent's field through setLocalPosition, in the
// middle of a frame, reading the child's world position before and after.
class ParentMover : public engine::Component {
  WP_COMPONENT(ParentMover)
 public:
  engine::SceneObject* child = nullptr;
  std::vector<engine::Vec3> seen;
  void update() override {
    engine::Transform& parent = transform();
    // Reading before the first move lets the engine keep a world pose for the child; the reads
    // after each move would show it if that pose were not renewed.
    seen.push_back(child->transform().position());
    parent.setPosition(parent.position() + engine::Vec3(1, 0, 0));
    seen.push_back(child->transform().position());
    // Uses the local field where the step above used the world position. The mover sits on a root,
    // so both shift the child by one unit in world space.
    parent.setLocalPosition(parent.localPosition + engine::Vec3(0, 0, 1));
    seen.push_back(child->transform().position());
  }
};

TEST_F(EngineTest, KeptWorldPosesFollowEveryMoveOfAnAncestor) {
  auto* root = engine.createObject("Root");
  auto* mover = root->addComponent<ParentMover>();
  auto* middle = engine.createObject("Middle", root);
  mover->child = engine.createObject("Child", middle);
  middle->transform().localRotation = engine::yawPitch(90.0f, 0.0f);
  mover->child->transform().localPosition = engine::Vec3(0, 0, 2);
  engine.step(kDt);
  // The step has already moved the root by one in x and one in z, so taking that off gives the
  // child's place before any move.
  const engine::Vec3 start = mover->child->transform().position() - engine::Vec3(1, 0, 1);
  // Between frames a direct write to a field is seen at once, in the next frame too.
  middle->transform().localPosition = engine::Vec3(0, 5, 0);
  EXPECT_NEAR(mover->child->transform().position().y, 5.0f, 1e-6f);
  mover->seen.clear();
  engine.step(kDt);
  ASSERT_EQ(mover->seen.size(), 3u);
  const engine::Vec3 before = mover->seen[0];
  // The next frame opens with the first frame's move and the direct write of 5 in y both showing,
  // before the root moves again.
  EXPECT_NEAR(glm::length(before - (start + engine::Vec3(1, 5, 1))), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(mover->seen[1] - (before + engine::Vec3(1, 0, 0))), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(mover->seen[2] - (before + engine::Vec3(1, 0, 1))), 0.0f, 1e-5f);
}

// Grouping nodes at the origin are skipped in a frame; the child must land on the same bits as the
// whole walk gives (which turns a -0 into +0), and follow the group once a setter moves it.
TEST_F(EngineTest, AChildBelowGroupsAtTheOriginLandsWhereTheWholeWalkPutsIt) {
  auto* root = engine.createObject("Root");
  auto* mover = root->addComponent<ParentMover>();
  auto* group = engine.createObject("Group", root);
  mover->child = engine.createObject("Child", group);
  mover->child->transform().localPosition = engine::Vec3(-0.0f, 1, 2);
  // Taken outside a step as the reference for the read made inside one.
  const engine::Vec3 walked = mover->child->transform().position();  // between frames: the walk
  engine.step(kDt);
  ASSERT_EQ(mover->seen.size(), 3u);
  EXPECT_TRUE(engine::sameBits(mover->seen[0], walked));
  // An ordinary comparison holds -0 and +0 equal, so the sign has to be tested by itself.
  EXPECT_FALSE(std::signbit(mover->seen[0].x));
  EXPECT_EQ(mover->seen[1], engine::Vec3(1, 1, 2));
  EXPECT_EQ(mover->seen[2], engine::Vec3(1, 1, 3));
  const engine::Vec3 after = mover->child->transform().position();
  EXPECT_TRUE(engine::sameBits(mover->seen[2], after));
}

// Places its object at each of a list of world positions inside a frame, keeping the local field
// each gives.
class Placer : public engine::Component {
  WP_COMPONENT(Placer)
 public:
  std::vector<engine::Vec3> targets;
  std::vector<engine::Vec3> locals;
  void update() override {
    // The local field is read straight after each placement, before the next target overwrites it.
    for (engine::Vec3 t : targets) {
      transform().setPosition(t);
      locals.push_back(transform().localPosition);
    }
  }
};

// Below groups at the origin a frame skips the parents; every zero sign must still come out as the
// parents' whole inverse gives it outside a frame.
TEST_F(EngineTest, PlacingBelowGroupsAtTheOriginGivesTheBitsTheWholeInverseGives) {
  // Mixes negative and positive zeros over the axes, with the first target as a plain case without
  // zeros.
  const std::vector<engine::Vec3> targets = {
      {1.5f, 2.0f, -3.0f}, {-0.0f, 1.0f, 2.0f}, {0.0f, -0.0f, 5.0f}, {-0.0f, -0.0f, -0.0f}, {7.0f, 0.0f, -0.0f}};
  auto* group = engine.createObject("Group");
  auto* inner = engine.createObject("Inner", group);
  auto* child = engine.createObject("Child", inner);
  std::vector<engine::Vec3> outside;
  for (engine::Vec3 t : targets) {
    child->transform().setPosition(t);
    outside.push_back(child->transform().localPosition);
  }
  // Added once the reference values are complete. A single step then places the child at each
  // target in the same order, so the two lists match by index.
  auto* placer = child->addComponent<Placer>();
  placer->targets = targets;
  engine.step(kDt);
  // Has to hold before the loop, which indexes both lists by the length of one.
  ASSERT_EQ(placer->locals.size(), outside.size());
  for (size_t i = 0; i < outside.size(); ++i)
    EXPECT_TRUE(engine::sameBits(placer->locals[i], outside[i])) << "target " << i;
}

}  // namespace
