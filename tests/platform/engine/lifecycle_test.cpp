/*
 * Checks when the engine calls a component's hooks, using a component that appends its label and
 * the hook's name to a log. The tests compare that log with an exact sequence, so a missing, extra
 * or swapped call fails. The log is a global that outlives each engine, so the fixture empties it
 * before every test. The label is read at the moment of the call, so an entry also shows whether
 * the field had been set by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace {

std::vector<std::string> g_calls;

class Recorder : public engine::Component {
  WP_COMPONENT(Recorder)
 public:
  std::string label = "r";
  void onCreate() override { g_calls.push_back(label + ".create"); }
  void onEnable() override { g_calls.push_back(label + ".enable"); }
  void onDisable() override { g_calls.push_back(label + ".disable"); }
  void start() override { g_calls.push_back(label + ".start"); }
  void update() override { g_calls.push_back(label + ".update"); }
  void onDestroy() override { g_calls.push_back(label + ".destroy"); }
  void Ping() { g_calls.push_back(label + ".ping"); }
  static void describe(engine::ClassBuilder<Recorder>& c) {
    c.field("label", &Recorder::label, "name in the call log");
    c.op("Ping", &Recorder::Ping, "record a ping");
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  engine::Engine engine;
};

TEST_F(LifecycleTest, RunsCreateEnableStartUpdateDestroyInOrder) {
  auto* o = engine.createObject("A");
  o->addComponent<Recorder>()->label = "a";
  engine.step(1 / 60.0f);
  engine.step(1 / 60.0f);
  engine.destroy(o);
  engine.step(1 / 60.0f);
  // Creation and enabling run inside addComponent, before the label is assigned, so they log the
  // default "r". The destroyed object still gets the third step's update, and only then its
  // disable and destroy.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable", "a.start", "a.update", "a.update", "a.update",
                                               "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
  auto* o = engine.createObject("A");
  o->setActive(false);
  o->addComponent<Recorder>();
  engine.step(1 / 60.0f);
  EXPECT_TRUE(g_calls.empty());
  o->setActive(true);
  engine.step(1 / 60.0f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update"}));
}

TEST_F(LifecycleTest, SceneBuildSetsFieldsBeforeCreation) {
  engine.scenes().add("One", 0, [](engine::Engine& e) {
    auto* o = e.createObject("A");
    o->addComponent<Recorder>()->label = "built";
    g_calls.push_back("built");
  });
  ASSERT_TRUE(engine.loadSceneNow("One"));
  // While a scene is being built, creation waits for the build function to return, so the hooks
  // already see the label. Loading alone runs no start; runStarts does.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"built", "built.create", "built.enable"}));
  engine.runStarts();
  EXPECT_EQ(g_calls.back(), "built.start");
}

TEST_F(LifecycleTest, MessagesReachAncestorsAndFieldsAreNamed) {
  auto* root = engine.createObject("Root");
  auto* leaf = engine.createObject("Leaf", root);
  root->addComponent<Recorder>()->label = "root";
  leaf->addComponent<Recorder>()->label = "leaf";
  // Drops the create and enable entries that adding the components logged.
  g_calls.clear();
  leaf->sendMessageUpwards("Ping");
  leaf->sendMessageUpwards("NobodyHandlesThis");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf.ping", "root.ping"}));
  auto* r = root->getComponent<Recorder>();
  const auto* f = r->classInfo().findField("label");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->set(r, engine::Value("changed")));
  EXPECT_EQ(r->label, "changed");
  // A number is refused for a string field.
  EXPECT_FALSE(f->set(r, engine::Value(3)));
}

}  // namespace
