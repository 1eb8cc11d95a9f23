#include "platform/kit/kit_fixture.h"

namespace kit::test {
namespace {

class BulletTest : public KitWorld {
 protected:
  /// A bullet as a rifle makes one: at a point, flying along +z.
  Bullet* launch(engine::Vec3 from, engine::Vec3 velocity, float gravity = 0.0f, int damage = 40) {
    auto* o = engine.createObject("Bullet");
    o->transform().localPosition = from;
    auto* b = o->addComponent<Bullet>();
    b->velocity = velocity;
    b->gravity = gravity;
    b->damage = damage;
    return b;
  }
};

TEST_F(BulletTest, StrikesTheFirstColliderOnItsPathOnceAndIsRemoved) {
  RecordingZone* near = addTarget("Near", {0, 0, 30});
  RecordingZone* far = addTarget("Far", {0, 0, 31.5f});
  RecordingZone* aside = addTarget("Aside", {3, 0, 10});
  Bullet* b = launch({0, 0, 0}, {0, 0, 600});  // 10 units a frame: both spheres lie in one step
  EXPECT_EQ(b->startPoint, engine::Vec3(0.0f));
  step(10);
  ASSERT_EQ(near->hits.size(), 1u);
  EXPECT_TRUE(far->hits.empty());
  EXPECT_TRUE(aside->hits.empty());
  EXPECT_EQ(near->hits[0].damage, 40);
  EXPECT_NEAR(near->hits[0].distance, 29.5f, 1e-3f);  // from the firing point to the sphere's face
  EXPECT_TRUE(engine.findObjectsOfType<Bullet>().empty());
}

TEST_F(BulletTest, FindsTheZoneOnAParentAndSkipsTheIgnoredCollider) {
  RecordingZone* shooter = addTarget("Shooter", {0, 0, 0.2f});
  RecordingZone* stag = addTarget("Stag", {0, 0, 20}, 0.5f, true);
  Bullet* b = launch({0, 0, 0}, {0, 0, 300});
  b->ignore = shooter->object().getComponent<engine::Collider>();
  step(10);
  EXPECT_TRUE(shooter->hits.empty());
  ASSERT_EQ(stag->hits.size(), 1u);
  EXPECT_NEAR(stag->hits[0].point.z, 19.5f, 1e-3f);
}

TEST_F(BulletTest, DropsUnderGravityOntoWhatLiesBelowItsAim) {
  // Aimed level at a target 100 units off with a strong drop (about 10 units over that range):
  // it passes under the target and strikes the one below.
  RecordingZone* level = addTarget("Level", {0, 0, 100}, 1.5f);
  RecordingZone* low = addTarget("Low", {0, -10, 100}, 1.5f);
  launch({0, 0, 0}, {0, 0, 100}, 20.0f);
  step(90);
  EXPECT_TRUE(level->hits.empty());
  EXPECT_EQ(low->hits.size(), 1u);
}

TEST_F(BulletTest, EndsItsLifeWithoutAHit) {
  Bullet* b = launch({0, 0, 0}, {0, 0, 100});
  b->maxLife = 0.5f;
  step(29);
  EXPECT_EQ(engine.findObjectsOfType<Bullet>().size(), 1u);
  step(2);
  EXPECT_TRUE(engine.findObjectsOfType<Bullet>().empty());
}

TEST_F(BulletTest, ImpactSoundObjectOnlyWhenSoundIsOneAndEffectEitherWay) {
  auto* effect = engine.createTemplate("Dust");
  for (int sound : {1, 0}) {
    engine.prefs().setInt("Sound", sound);
    RecordingZone* t = addTarget("Target", {0, 0, 10});
    t->impactSound = engine::makeClip("impact", 0.4f);
    t->impactEffect = effect;
    launch({0, 0, 0}, {0, 0, 300});
    step(3);
    ASSERT_EQ(t->hits.size(), 1u);
    EXPECT_EQ(engine.find("Impact Sound") != nullptr, sound == 1) << sound;
    EXPECT_EQ(sounds.take(), sound == 1 ? std::vector<std::string>{"impact"} : std::vector<std::string>{});
    ASSERT_NE(engine.find("Dust"), nullptr);
    EXPECT_NEAR(engine.find("Dust")->transform().position().z, 9.5f, 1e-3f);
    stepSeconds(2.5f);  // both are short-lived
    EXPECT_EQ(engine.find("Impact Sound"), nullptr);
    EXPECT_EQ(engine.find("Dust"), nullptr);
    engine.destroy(&t->object());
    step();
  }
}

}  // namespace
}  // namespace kit::test
