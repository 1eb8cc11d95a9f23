#include "platform/kit/kit_fixture.h"

namespace kit::test {
namespace {

class RifleTest : public KitWorld {
 protected:
  void SetUp() override {
    engine.prefs().setInt("Sound", 1);
    rifle = makeRifle(nullptr, "Rifle");
    rifle->fireRate = 1.0f;
    rifle->boltTime = 0.5f;
    step();
  }
  Bullet* shoot() { return rifle->fire(engine::Vec3(0.0f), engine::Vec3(0, 0, 1)); }
  using Heard = std::vector<std::string>;
  Rifle* rifle = nullptr;
};

TEST_F(RifleTest, FireRateAndBoltCycleSpaceTheShots) {
  ASSERT_NE(shoot(), nullptr);
  EXPECT_EQ(rifle->magazine, 4);
  EXPECT_EQ(shoot(), nullptr);  // same frame
  EXPECT_TRUE(rifle->cyclingBolt());

  stepSeconds(0.5f);  // the bolt is home, but a second has not passed
  EXPECT_FALSE(rifle->cyclingBolt());
  EXPECT_FALSE(rifle->ready());
  EXPECT_EQ(shoot(), nullptr);
  stepSeconds(0.5f);
  EXPECT_TRUE(rifle->ready());
  EXPECT_NE(shoot(), nullptr);
  EXPECT_EQ(rifle->magazine, 3);
  EXPECT_EQ(rifle->shotsFired(), 2);

  // With a quick trigger, the bolt is what holds the next shot back.
  rifle->fireRate = 0.1f;
  rifle->boltTime = 0.8f;
  stepSeconds(1.0f);
  ASSERT_NE(shoot(), nullptr);
  stepSeconds(0.5f);
  EXPECT_TRUE(rifle->cyclingBolt());
  EXPECT_EQ(shoot(), nullptr);
  stepSeconds(0.3f);
  EXPECT_NE(shoot(), nullptr);
}

TEST_F(RifleTest, EmptyMagazineOrInactiveRifleDoesNotFire) {
  rifle->magazine = 0;
  EXPECT_EQ(shoot(), nullptr);
  rifle->magazine = 2;
  rifle->object().setActive(false);
  EXPECT_EQ(shoot(), nullptr);
  EXPECT_EQ(rifle->magazine, 2);
}

TEST_F(RifleTest, BoltTimersStandStillWhileTheGameIsFrozen) {
  shoot();
  engine.setTimeScale(0.0f);
  stepSeconds(2.0f);
  EXPECT_TRUE(rifle->cyclingBolt());
  engine.setTimeScale(1.0f);
  stepSeconds(0.5f);
  EXPECT_FALSE(rifle->cyclingBolt());
}

TEST_F(RifleTest, ShotAndBoltStartFollowTheSoundSwitchBoltEndDoesNot) {
  shoot();
  EXPECT_EQ(sounds.take(), (Heard{"shot", "bolt start"}));
  stepSeconds(1.0f);
  EXPECT_EQ(sounds.take(), (Heard{"bolt end"}));

  // Only exactly 1 is on.
  for (int value : {0, 2}) {
    engine.prefs().setInt("Sound", value);
    ASSERT_NE(shoot(), nullptr);
    EXPECT_TRUE(sounds.take().empty()) << value;
    stepSeconds(1.0f);
    EXPECT_EQ(sounds.take(), (Heard{"bolt end"})) << value;
  }
}

TEST_F(RifleTest, ReloadComesOnlyFromTheAmmunitionPackAndItsSoundsIgnoreTheSwitch) {
  engine.prefs().setInt("Sound", 0);
  rifle->magazine = 0;
  rifle->reload();
  stepSeconds(2.0f);
  EXPECT_EQ(rifle->magazine, 0);  // the scenes' empty pack: no refill
  EXPECT_TRUE(sounds.take().empty());

  rifle->ammoPack = 3;
  stepSeconds(rifle->reloadTime + 0.1f);  // an empty magazine reloads by itself from a pack
  EXPECT_EQ(rifle->magazine, 3);
  EXPECT_EQ(rifle->ammoPack, 0);
  EXPECT_EQ(sounds.take(), (Heard{"reload start", "reload end"}));
  EXPECT_EQ(rifle->reserve, 10);  // the reserve belongs to the HUD's top-up
}

}  // namespace
}  // namespace kit::test
