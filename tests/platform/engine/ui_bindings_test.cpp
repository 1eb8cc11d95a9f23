#include <gtest/gtest.h>

#include <string>

#include "platform/engine/script.h"

namespace {

// What a button can be bound to: one operation.
class Door : public engine::Component {
  WP_COMPONENT(Door)
 public:
  void Open() {}
  static void describe(engine::ClassBuilder<Door>& c) { c.op("Open", &Door::Open, "open the door"); }
};

class Bell : public engine::Component {
  WP_COMPONENT(Bell)
 public:
  void Ring() {}
  static void describe(engine::ClassBuilder<Bell>& c) { c.op("Ring", &Bell::Ring, "ring the bell"); }
};

class Wings : public engine::Component {
  WP_COMPONENT(Wings)
 public:
  void Fly() {}
  static void describe(engine::ClassBuilder<Wings>& c) { c.op("Fly", &Wings::Fly, "take off"); }
};

// A scene whose controls are bound to names that nothing answers is not built, and says which;
// the scene already loaded stays.
TEST(UiBindings, AControlBoundToAMissingOperationFailsTheScenesBuildWithItsNames) {
  engine::Engine e;
  e.scenes().add("Good", 0, [](engine::Engine& en) {
    auto* door = en.createObject("Door")->addComponent<Door>();
    en.createObject("Open")->addComponent<engine::Button>()->onClick.push_back({door, "Open", {}});
  });
  e.scenes().add("Bad", 1, [](engine::Engine& en) {
    auto* door = en.createObject("Door")->addComponent<Door>();
    auto* canvas = en.createObject("Canvas");
    en.createObject("Knock", canvas)->addComponent<engine::Button>()->onClick.push_back({door, "Knock", {}});
    en.createObject("Loud", canvas)->addComponent<engine::Toggle>()->onValueChanged.push_back({nullptr, "Shout", {}});
    en.createObject("Good", canvas)->addComponent<engine::Slider>()->onValueChanged.push_back({door, "Open", {}});
  });
  ASSERT_TRUE(e.loadSceneNow("Good"));
  EXPECT_FALSE(e.loadSceneNow("Bad"));
  EXPECT_EQ(e.activeSceneName(), "Good");
  ASSERT_FALSE(e.log().lines().empty());
  const std::string& line = e.log().lines().back();
  EXPECT_NE(line.find("Scene 'Bad' was not loaded: bindings to missing operations"), std::string::npos) << line;
  EXPECT_NE(line.find("Canvas/Knock: onClick calls Door.Knock"), std::string::npos) << line;
  EXPECT_NE(line.find("Canvas/Loud: onValueChanged calls Shout on nothing"), std::string::npos) << line;
  EXPECT_EQ(line.find("Canvas/Good"), std::string::npos) << line;
}

// The names the window's controls call on "Player" may be answered by any of its components; a
// scene without a player has nothing to answer. A player that lacks one is not built, and the log
// names each missing call beside any control bound to nothing.
TEST(UiBindings, APlayerThatLacksARequiredOperationFailsTheScenesBuildWithItsNames) {
  engine::Engine e;
  e.scenes().requireOperations("Player", "callOnPlayer", {"Open", "Ring", "Fly"});
  e.scenes().add("Menu", 0, [](engine::Engine& en) { en.createObject("Door")->addComponent<Door>(); });
  e.scenes().add("Hunt", 1, [](engine::Engine& en) {
    auto* player = en.createObject("Player");
    player->addComponent<Door>();
    player->addComponent<Bell>();
    player->addComponent<Wings>();
  });
  e.scenes().add("Bad", 2, [](engine::Engine& en) {
    auto* door = en.createObject("Player", en.createObject("Rig"))->addComponent<Door>();
    en.createObject("Knock")->addComponent<engine::Button>()->onClick.push_back({door, "Knock", {}});
  });
  EXPECT_TRUE(e.loadSceneNow("Menu"));
  ASSERT_TRUE(e.loadSceneNow("Hunt"));
  EXPECT_FALSE(e.loadSceneNow("Bad"));
  EXPECT_EQ(e.activeSceneName(), "Hunt");
  ASSERT_FALSE(e.log().lines().empty());
  const std::string& line = e.log().lines().back();
  EXPECT_NE(line.find("Scene 'Bad' was not loaded: bindings to missing operations:\nKnock: onClick calls Door.Knock\n"
                      "calls to missing operations:\nRig/Player: callOnPlayer calls Ring on no component\n"
                      "Rig/Player: callOnPlayer calls Fly on no component"),
            std::string::npos)
      << line;
  EXPECT_EQ(line.find("calls Open"), std::string::npos) << line;
}

}  // namespace
