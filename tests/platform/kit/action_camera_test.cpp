#include "platform/kit/action_camera.h"

#include "platform/kit/kit_fixture.h"

namespace kit::test {
namespace {

class ActionCameraTest : public KitWorld {
 protected:
  void SetUp() override {
    auto* o = engine.createObject("AsActionCam");
    o->setActive(false);
    shotCam = o->addComponent<engine::Camera>();
    shotCam->depth = 5;
    ac = o->addComponent<ActionCamera>();
    o->setActive(true);
  }
  /// A long shot: the target is 150 units away, the bullet flies 300 units a second.
  Bullet* longShot() {
    target = addTarget("Stag", {0, 0, 150});
    auto* o = engine.createObject("Bullet");
    auto* b = o->addComponent<Bullet>();
    b->velocity = {0, 0, 300};
    b->gravity = 0.0f;
    ac->Follow(b);
    return b;
  }
  float timeScale() { return engine.time().timeScale; }
  ActionCamera* ac = nullptr;
  engine::Camera* shotCam = nullptr;
  RecordingZone* target = nullptr;
};

TEST_F(ActionCameraTest, SlowsTimeWhileFollowingAndHandsBackAfterTheBullet) {
  EXPECT_FALSE(shotCam->enabled());  // idle: the player's camera shows
  longShot();
  EXPECT_TRUE(shotCam->enabled());
  step(3);
  EXPECT_LT(timeScale(), 1.0f);
  step(20);
  EXPECT_NEAR(timeScale(), ac->slowTimeScale, 0.02f);
  EXPECT_TRUE(ac->following());

  stepSeconds(4.0f);  // the bullet strikes, the camera lingers, then hands back
  EXPECT_EQ(target->hits.size(), 1u);
  EXPECT_FALSE(ac->busy());
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(shotCam->enabled());
}

// Its slow motion through the registry takes no time scale the engine would not; one set in code
// is held by the engine.
TEST_F(ActionCameraTest, SlowTimeScaleStaysWithinTheClocksBounds) {
  const engine::FieldInfo* field = ac->classInfo().findField("slowTimeScale");
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(field->set(ac, engine::Value(1e30)));
  EXPECT_FALSE(field->set(ac, engine::Value(-0.5)));
  EXPECT_TRUE(field->set(ac, engine::Value(0.5)));
  EXPECT_EQ(ac->slowTimeScale, 0.5f);
  ac->slowTimeScale = 1e30f;
  longShot();
  step(30);
  EXPECT_EQ(timeScale(), engine::Time::kMaxTimeScale);
}

TEST_F(ActionCameraTest, LeaveTimeScaleFollowsWithoutSlowing) {
  ac->leaveTimeScale = true;
  longShot();
  step(10);
  EXPECT_TRUE(ac->following());
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(ActionCameraTest, NeverFightsAFreezeTheGameSets) {
  // The mission puts the camera away mid-shot and then freezes the game: it stays frozen.
  longShot();
  step(5);
  ac->object().setActive(false);
  EXPECT_EQ(timeScale(), 1.0f);  // put away, it hands back at once
  engine.setTimeScale(0.0f);
  step(30);
  EXPECT_EQ(timeScale(), 0.0f);

  // Active and following, a 0 set by the game (the settings panel) wins as well.
  engine.setTimeScale(1.0f);
  ac->object().setActive(true);
  longShot();
  step(5);
  engine.setTimeScale(0.0f);
  step(30);
  EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(ActionCameraTest, OnlyALongShotAtATargetGetsTheBulletView) {
  Player p = makePlayer(1);
  p.rifles[0]->fireRate = 0.0f;
  p.rifles[0]->boltTime = 0.0f;
  addTarget("Near", {0, 1.6f, 30});
  addTarget("Far", {5, 1.6f, 100});
  auto* wall = engine.createObject("Rock");  // far, but nothing to hunt
  wall->transform().localPosition = {-5, 1.6f, 100};
  wall->addComponent<engine::SphereCollider>()->radius = 2.0f;
  step();
  struct Case {
    const char* at;
    bool follows;
  } cases[] = {{"Near", false}, {"Rock", false}, {"Far", true}};
  for (const Case& c : cases) {
    p.fps->LookAt(engine.find(c.at)->transform().position());
    p.holder->Fire();
    EXPECT_EQ(ac->following(), c.follows) << c.at;
    stepSeconds(3.0f);
  }
}

}  // namespace
}  // namespace kit::test
