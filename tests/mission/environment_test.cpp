/*
 * Runs two scene scripts on small scenes built in code: sceneManager, which dresses a level by the
 * stored level number, and textureManager, which shows an intro and then moves on to WinterScene.
 * Both fixtures register their scenes on the engine that MissionTest owns. Preferences are set
 * before a scene loads, since the scripts act on them while it comes up. The tests then look at
 * which objects are active, at the render settings and at the preferences written back.
 */
#include <gtest/gtest.h>

#include "mission/scene_manager.h"
#include "mission/texture_manager.h"
#include "mission_fixture.h"

namespace wildpath::test {
namespace {

const engine::Vec3 kPointOne{10, 0, 5};
const engine::Vec3 kPointTwo{-20, 3, 40};
const engine::Vec3 kPlayerStart{1, 1, 1};
// Differs from every ambient value the level table sets (0.9, 3.0, 2.25), so a level that leaves
// the light alone can be told from one that writes it.
constexpr float kSceneAmbient = 1.7f;

// Groups and terrains start hidden and the player starts away from both points, so anything shown
// or moved afterwards is the work of sceneManager. Only fx starts active, because the level table
// is expected to switch it off.
void buildEnvironment(engine::Engine& e) {
  auto* m = e.createObject("Environment")->addComponent<sceneManager>();
  auto hidden = [&](const char* name) {
    auto* o = e.createObject(name);
    o->setActive(false);
    return o;
  };
  m->LevelOne = hidden("LevelOne");
  m->LevelTwo = hidden("LevelTwo");
  m->TerrainOne = hidden("TerrainOne");
  m->TerrainTwo = hidden("TerrainTwo");
  m->PlayerPointOne = e.createObject("PlayerPointOne");
  m->PlayerPointOne->transform().setPosition(kPointOne);
  m->PlayerPointTwo = e.createObject("PlayerPointTwo");
  m->PlayerPointTwo->transform().setPosition(kPointTwo);
  m->Player = e.createObject("Pickup");
  m->Player->transform().setPosition(kPlayerStart);
  m->fx = e.createObject("fx");
  m->SkyBoxOne.name = "Summer";
  m->SkyBoxTwo.name = "Dusk";
}

class EnvironmentTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    // MissionTest::SetUp has already taken build indices 0 to 2.
    engine.scenes().add("Environment", 3, buildEnvironment);
  }
};

// Levels 1 to 3 use the first group, point and sky, and 7 to 9 the second. The remaining rows, 0
// and 10 among them, expect the scene just as it was built, with the default sky.
TEST_F(EnvironmentTest, LevelTableDressesTheScene) {
  struct Case {
    int level;
    const char* group;  // activated group, or nullptr
    engine::Vec3 player;
    float ambient;
    const char* sky;
    const char* terrain;  // activated on creation, or nullptr
    bool fxOn;
  } cases[] = {
      {1, "LevelOne", kPointOne, 0.9f, "Summer", nullptr, true},
      {2, "LevelOne", kPointOne, 3.0f, "Summer", "TerrainOne", true},
      {3, "LevelOne", kPointOne, 2.25f, "Summer", nullptr, true},
      {7, "LevelTwo", kPointTwo, kSceneAmbient, "Dusk", nullptr, true},
      {8, "LevelTwo", kPointTwo, kSceneAmbient, "Dusk", "TerrainTwo", true},
      {9, "LevelTwo", kPointTwo, kSceneAmbient, "Dusk", nullptr, false},
      {4, nullptr, kPlayerStart, kSceneAmbient, "Default", nullptr, true},
      {5, nullptr, kPlayerStart, kSceneAmbient, "Default", nullptr, true},
      {6, nullptr, kPlayerStart, kSceneAmbient, "Default", nullptr, true},
      {10, nullptr, kPlayerStart, kSceneAmbient, "Default", nullptr, true},
      {0, nullptr, kPlayerStart, kSceneAmbient, "Default", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine.prefs().setInt(keys::LevelNumber, c.level);
    // One engine serves all the cases, so the settings are reset each time; otherwise the sky and
    // light of the level before would carry over into a row that expects them untouched.
    engine.renderSettings() = engine::RenderSettings{};
    engine.renderSettings().ambientIntensity = kSceneAmbient;
    ASSERT_TRUE(engine.loadSceneNow("Environment"));
    // The terrain goes up on creation, before any start step.
    for (const char* t : {"TerrainOne", "TerrainTwo"})
      EXPECT_EQ(active(t), c.terrain && std::string(c.terrain) == t) << t;
    EXPECT_FALSE(active("LevelOne"));
    // Group, player position, light, sky and fx are checked only after the start steps. LevelOne
    // was still hidden just before them.
    engine.runStarts();
    for (const char* g : {"LevelOne", "LevelTwo"}) EXPECT_EQ(active(g), c.group && std::string(c.group) == g) << g;
    const engine::Vec3 at = engine.find("Pickup")->transform().position();
    EXPECT_NEAR(at.x, c.player.x, 1e-4f);
    EXPECT_NEAR(at.y, c.player.y, 1e-4f);
    EXPECT_NEAR(at.z, c.player.z, 1e-4f);
    EXPECT_FLOAT_EQ(engine.renderSettings().ambientIntensity, c.ambient);
    EXPECT_EQ(engine.renderSettings().skyMaterial.name, c.sky);
    EXPECT_EQ(active("fx"), c.fxOn);
  }
}

TEST_F(EnvironmentTest, SkyFieldsAreSetFromSceneData) {
  sceneManager m;
  const engine::FieldInfo* f = sceneManager::staticClass().findField("SkyBoxTwo");
  ASSERT_NE(f, nullptr);
  // A sky in scene data is a list of name, zenith and horizon. Fog density is left out here and
  // must keep the value of a default SkyMaterial.
  engine::Value data = engine::Value::makeList(
      {engine::Value("Night"), engine::Value(engine::Vec3(0.1f, 0.1f, 0.2f)), engine::Value(engine::Vec3(0.2f))});
  ASSERT_TRUE(f->set(&m, data));
  EXPECT_EQ(m.SkyBoxTwo.name, "Night");
  EXPECT_FLOAT_EQ(m.SkyBoxTwo.zenith.z, 0.2f);
  EXPECT_FLOAT_EQ(m.SkyBoxTwo.horizon.x, 0.2f);
  EXPECT_FLOAT_EQ(m.SkyBoxTwo.fogDensity, engine::SkyMaterial{}.fogDensity);
  EXPECT_EQ(f->get(&m).list.front().s, "Night");
  // A bare string is accepted as the name alone, while a number is refused.
  EXPECT_TRUE(f->set(&m, engine::Value("Dawn")));
  EXPECT_EQ(m.SkyBoxTwo.name, "Dawn");
  EXPECT_FALSE(f->set(&m, engine::Value(3)));
}

class IntroTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    engine.scenes().add("Intro", 3, [](engine::Engine& e) {
      auto* m = e.createObject("Intro")->addComponent<textureManager>();
      auto obj = [&](const char* name, bool on) {
        auto* o = e.createObject(name);
        o->setActive(on);
        return o;
      };
      // Each object starts in the state opposite to the one the intro gives it, so a script that
      // does nothing cannot pass for one that ran.
      m->RotationTexture = obj("RotationTexture", false);
      m->MovementTexture = obj("MovementTexture", false);
      m->Demo = obj("Demo", false);
      m->Wait = obj("Wait", false);
      m->GameUI = obj("GameUI", true);
      m->MapCamera = obj("MapCamera", true);
    });
    engine.scenes().add("WinterScene", 4, [](engine::Engine& e) { e.createObject("Snow"); });
  }
};

TEST_F(IntroTest, ShowsTwentyFiveSecondsThenMarksTheRunAndLoadsWinterScene) {
  ASSERT_TRUE(engine.loadSceneNow("Intro"));
  for (const char* on : {"RotationTexture", "MovementTexture", "Demo"}) EXPECT_TRUE(active(on)) << on;
  EXPECT_FALSE(active("GameUI"));
  EXPECT_FALSE(active("MapCamera"));
  run(24.9f);
  EXPECT_FALSE(active("Wait"));
  EXPECT_EQ(engine.prefs().getInt(keys::GameStart), 0);
  while (engine.prefs().getInt(keys::GameStart) == 0 && engine.time().time < 26.0) frames(1);
  // The loop gives up at 26 s, so a mark that never comes fails here instead of hanging. The
  // tolerance of 0.02 s is just over one frame of 1/60 s.
  EXPECT_NEAR(engine.time().time, 25.0, 0.02);
  EXPECT_TRUE(active("Wait"));
  EXPECT_EQ(engine.activeSceneName(), "Intro") << "loads in the background";
  run(1.0f);
  EXPECT_EQ(engine.activeSceneName(), "WinterScene");
}

TEST_F(IntroTest, WaitsOnScaledTime) {
  ASSERT_TRUE(engine.loadSceneNow("Intro"));
  engine.setTimeScale(0.0f);
  // These 30 s are unscaled and longer than the whole intro, yet at time scale 0 none of them
  // count towards its 25 s.
  run(30.0f);
  EXPECT_EQ(engine.prefs().getInt(keys::GameStart), 0);
  engine.setTimeScale(1.0f);
  run(25.1f);
  EXPECT_EQ(engine.prefs().getInt(keys::GameStart), 1);
}

TEST_F(IntroTest, LeavingEarlyShowsItAgainAndAMarkedRunShowsNothing) {
  ASSERT_TRUE(engine.loadSceneNow("Intro"));
  run(10.0f);
  engine.loadScene("MainMenuLive");
  // With the 10 s already shown this makes 40 s, well past the end of the intro, so a wait that
  // outlived its scene would have set the mark.
  run(30.0f);
  EXPECT_EQ(engine.prefs().getInt(keys::GameStart), 0);

  engine.prefs().setInt(keys::GameStart, 1);
  ASSERT_TRUE(engine.loadSceneNow("Intro"));
  run(30.0f);
  // GameUI and MapCamera were built active and Demo inactive, so these checks show that a marked
  // run leaves the scene as built.
  EXPECT_TRUE(active("GameUI"));
  EXPECT_TRUE(active("MapCamera"));
  EXPECT_FALSE(active("Demo"));
  EXPECT_EQ(engine.activeSceneName(), "Intro");
}

// The first showing is watched whole; shown again (the player left before its end), a tap or the
// back key ends it at once, as its 25 s would.
TEST_F(IntroTest, ShownAgainATapOrTheBackKeySkipsIt) {
  for (bool tap : {true, false}) {
    SCOPED_TRACE(tap);
    // Both values outlive a scene load, and the first pass ends with GameStart at 1, which would
    // keep the intro from showing in the second. Clearing IntroSeen makes the next load count as a
    // first showing again.
    engine.prefs().setInt(keys::GameStart, 0);
    engine.prefs().setInt(keys::IntroSeen, 0);
    ASSERT_TRUE(engine.loadSceneNow("Intro"));
    engine.input().setTouches({{0, {100.0f, 100.0f}, engine::TouchPhase::Began}});
    frames(2);
    engine.input().setTouches({});
    EXPECT_EQ(engine.prefs().getInt(keys::GameStart), 0) << "the first showing plays whole";
    engine.loadScene("MainMenuLive");
    run(1.0f);
    ASSERT_TRUE(engine.loadSceneNow("Intro"));
    frames(1);
    if (tap)
      engine.input().setTouches({{0, {100.0f, 100.0f}, engine::TouchPhase::Began}});
    else
      engine.input().setKey(engine::Key::Escape, true);
    frames(1);
    engine.input().setTouches({});
    engine.input().setKey(engine::Key::Escape, false);
    // Only about 64 frames, a little over one second, have run in this pass, so the mark must come
    // from the tap or the key and not from the 25 s running out.
    EXPECT_EQ(engine.prefs().getInt(keys::GameStart), 1);
    EXPECT_TRUE(active("Wait"));
  }
}

}  // namespace
}  // namespace wildpath::test
