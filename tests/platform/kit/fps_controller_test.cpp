/*
 * Checks how a player on a vehicle looks, walks, sways, holds its breath and jumps. A test writes
 * inputs or settings into the controller or the motor, usually steps the engine, then reads back
 * angles, local position or world aim. Position and yaw are relative to the vehicle, so its motion
 * carries both along. The player is built with a sway amount of zero, which keeps the aim exact
 * unless a test raises it.
 */
#include "platform/kit/kit_fixture.h"

namespace kit::test {
namespace {

class FPSControllerTest : public KitWorld {
 protected:
  void SetUp() override {
    vehicle = engine.createObject("Pickup");
    p = makePlayer(0, vehicle);
    // Height 1 on the bed is the level that later tests expect to be kept while walking and
    // regained after a jump.
    p.object->transform().localPosition = {0, 1, 0};
    step();
  }
  engine::SceneObject* vehicle = nullptr;
  Player p;
};

TEST_F(FPSControllerTest, LookInputTurnsRightAndPitchesDownWithinTheLimits) {
  p.fps->sensitivity = 2.0f;
  p.fps->sensitivityY = 2.0f;
  p.fps->lookInput = {5, 3};
  step();
  // Input times sensitivity gives degrees, with no frame time in it: 5 * 2 = 10 and 3 * 2 = 6.
  EXPECT_FLOAT_EQ(p.fps->yaw, 10.0f);
  EXPECT_FLOAT_EQ(p.fps->pitch, 6.0f);
  const engine::Vec3 aim = p.fps->aimDirection();
  EXPECT_GT(aim.x, 0.0f);  // right
  EXPECT_LT(aim.y, 0.0f);  // down
  EXPECT_NEAR(glm::length(aim - p.camera->transform().forward()), 0.0f, 1e-5f);

  p.fps->lookInput = {0, 100};
  step();
  EXPECT_EQ(p.fps->pitch, p.fps->maxPitch);
  p.fps->lookInput = {0, -100};
  step(2);
  EXPECT_EQ(p.fps->pitch, p.fps->minPitch);

  // Each axis has its own rate; a negative one inverts only up and down.
  p.fps->pitch = 0.0f;
  p.fps->sensitivityY = -0.5f;
  p.fps->lookInput = {1, 4};
  step();
  EXPECT_FLOAT_EQ(p.fps->yaw, 12.0f);
  EXPECT_FLOAT_EQ(p.fps->pitch, -2.0f);
}

TEST_F(FPSControllerTest, MovesTheWayItFacesAndRidesTheVehicle) {
  p.fps->yaw = 90.0f;
  p.fps->moveSpeed = 3.0f;
  // Move stays in force until the next call: this one drives the whole second, 3 units at speed 3.
  p.fps->Move({0, 0, 1});
  stepSeconds(1.0f);
  EXPECT_NEAR(p.object->transform().localPosition.x, 3.0f, 1e-3f);
  EXPECT_NEAR(p.object->transform().localPosition.z, 0.0f, 1e-3f);

  // The vehicle turns half round and drives on: the player goes with it and its view turns too.
  p.fps->Move({0, 0, 0});
  vehicle->transform().localRotation = engine::yawPitch(180.0f, 0.0f);
  vehicle->transform().localPosition = {10, 0, 0};
  step();
  // Local (3, 1, 0) turned by 180 degrees is (-3, 1, 0); adding the vehicle's (10, 0, 0) gives (7,
  // 1, 0).
  EXPECT_NEAR(distance(p.object->transform().position(), engine::Vec3(7, 1, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(p.fps->aimDirection().x, -1.0f, 1e-4f);
}

TEST_F(FPSControllerTest, MovingStopsAtTheEdgeOfTheBed) {
  p.fps->moveMin = {-0.8f, -1.0f};
  p.fps->moveMax = {0.8f, 1.0f};
  p.fps->moveSpeed = 3.0f;
  p.fps->Move({1, 0, 1});
  stepSeconds(2.0f);
  EXPECT_FLOAT_EQ(p.object->transform().localPosition.x, 0.8f);
  EXPECT_FLOAT_EQ(p.object->transform().localPosition.z, 1.0f);
  EXPECT_FLOAT_EQ(p.object->transform().localPosition.y, 1.0f);
}

TEST_F(FPSControllerTest, SwayEasesTowardItsTargetOverSeveralFrames) {
  p.fps->swayAmount = 0.5f;
  p.fps->sway = 1.0f;
  p.fps->swayTarget = 0.0f;
  step();
  const float afterOne = p.fps->sway;
  EXPECT_LT(afterOne, 1.0f);
  EXPECT_GT(afterOne, 0.5f);
  stepSeconds(2.0f);
  EXPECT_LT(p.fps->sway, 0.01f);
  EXPECT_LT(glm::length(p.fps->swayOffset()), 0.01f);
}

TEST_F(FPSControllerTest, AHeldBreathSteadiesTheScopeForAFewSecondsThenHasToComeBack) {
  p.fps->breathHold = 4.0f;
  p.fps->breathRecover = 3.0f;
  p.fps->swayTarget = 0.0f;  // the breath held
  stepSeconds(3.0f);
  EXPECT_LT(p.fps->sway, 0.01f);
  // Three of the four seconds are spent: 1 - 3/4 = 0.25.
  EXPECT_NEAR(p.fps->breath, 0.25f, 0.02f);
  EXPECT_EQ(p.fps->swayTarget, 0.0f);
  stepSeconds(1.05f);
  EXPECT_LT(p.fps->breath, 0.05f);
  EXPECT_EQ(p.fps->swayTarget, 1.0f) << "out of breath, the hunter lets go";
  stepSeconds(1.0f);
  EXPECT_GT(p.fps->sway, 0.9f);
  // About 1.05 seconds of recovery at a third per second gives 0.35.
  EXPECT_NEAR(p.fps->breath, 0.35f, 0.03f);
  // Held again at once, a part breath lasts a part of the time.
  p.fps->swayTarget = 0.0f;
  stepSeconds(1.5f);
  // 0.35 of a four-second breath lasts 1.4 seconds, so it has run out by 1.5.
  EXPECT_EQ(p.fps->swayTarget, 1.0f);
  stepSeconds(3.1f);
  EXPECT_EQ(p.fps->breath, 1.0f);
}

TEST_F(FPSControllerTest, LookAtAimsTheViewAtAWorldPoint) {
  vehicle->transform().localRotation = engine::yawPitch(30.0f, 0.0f);
  const engine::Vec3 target(-20, 8, 35);
  // The yaw is relative to the vehicle, so LookAt has to allow for the 30 degree turn to match a
  // world direction.
  p.fps->LookAt(target);
  const engine::Vec3 want = glm::normalize(target - p.fps->eyePosition());
  EXPECT_NEAR(glm::length(p.fps->aimDirection() - want), 0.0f, 1e-4f);
}

TEST_F(FPSControllerTest, JumpLeavesTheBedAndLandsBackOnIt) {
  auto* motor = p.object->getComponent<CharacterMotor>();
  motor->jump = true;
  step(5);
  motor->jump = false;
  EXPECT_GT(p.object->transform().localPosition.y, 1.0f);
  EXPECT_FALSE(motor->grounded);
  stepSeconds(1.0f);
  EXPECT_TRUE(motor->grounded);
  EXPECT_FLOAT_EQ(p.object->transform().localPosition.y, 1.0f);
}

}  // namespace
}  // namespace kit::test
