#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Two ticking classes and one without update(), all writing to the test's own log.
class Walker : public engine::Component {
  WP_COMPONENT(Walker)
 public:
  std::vector<int>* log = nullptr;
  int number = 0;
  bool spawn = false;  // make a new Runner from the next update
  void update() override;
};

class Runner : public engine::Component {
  WP_COMPONENT(Runner)
 public:
  std::vector<int>* log = nullptr;
  int number = 0;
  void update() override { log->push_back(number); }
};

class Still : public engine::Component {
  WP_COMPONENT(Still)
 public:
  std::vector<int>* log = nullptr;
  int number = 0;
};

void Walker::update() {
  log->push_back(number);
  if (!spawn) return;
  spawn = false;
  auto* r = engine().createObject("Spawned")->addComponent<Runner>();
  r->log = log;
  r->number = 1000;
}

class ComponentStoreTest : public ::testing::Test {
 protected:
  // A component of class T on o that logs its number.
  template <class T>
  T* add(engine::SceneObject* o, int number) {
    auto* c = o->addComponent<T>();
    c->log = &log;
    c->number = number;
    return c;
  }
  engine::Engine engine;
  std::vector<int> log;
};

TEST_F(ComponentStoreTest, UpdatesFollowCreationOrderAcrossClassesThroughDestroysAndPacking) {
  std::vector<engine::SceneObject*> objects;
  std::vector<int> ticking;  // numbers of the components that tick, in creation order
  for (int i = 0; i < 300; ++i) {
    auto* o = engine.createObject("Thing");
    objects.push_back(o);
    switch (i % 7) {
      case 0:
      case 1:
      case 6:
        add<Walker>(o, i);
        break;
      case 5:
        add<Still>(o, i);
        continue;
      default:
        add<Runner>(o, i);
    }
    ticking.push_back(i);
  }
  engine.step(kDt);
  EXPECT_EQ(log, ticking);

  // Two in three go: enough holes that the lists are packed, which must keep the order.
  std::vector<int> kept;
  for (int i = 0; i < 300; ++i)
    if (i % 3 != 0) engine.destroy(objects[static_cast<size_t>(i)]);
  for (int i : ticking)
    if (i % 3 == 0) kept.push_back(i);
  engine.step(kDt);
  log.clear();
  engine.step(kDt);
  EXPECT_EQ(log, kept);

  // Made after the pack, and made by an update: each ticks after every older one.
  add<Runner>(engine.createObject("Late"), 500);
  objects[0]->getComponent<Walker>()->spawn = true;
  kept.push_back(500);
  log.clear();
  engine.step(kDt);
  EXPECT_EQ(log, kept) << "the spawned one starts next frame";
  kept.push_back(1000);
  log.clear();
  engine.step(kDt);
  EXPECT_EQ(log, kept);
}

TEST_F(ComponentStoreTest, AFreedObjectsPlaceIsReusedButItsReferencesStayGone) {
  auto* first = engine.createObject("First");
  add<Runner>(first, 1);
  engine::WeakRef<engine::SceneObject> toFirst(first);
  engine::WeakRef<Runner> toRunner(first->getComponent<Runner>());
  engine.destroy(first);
  engine.step(kDt);
  auto* second = engine.createObject("Second");
  auto* runner = add<Runner>(second, 2);
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first)) << "the pool hands the freed block out first";
  EXPECT_EQ(toFirst.get(), nullptr);
  EXPECT_EQ(toRunner.get(), nullptr);
  EXPECT_EQ(engine::WeakRef<Runner>(runner).get(), runner);
  log.clear();
  engine.step(kDt);
  EXPECT_EQ(log, std::vector<int>{2});
}

}  // namespace
