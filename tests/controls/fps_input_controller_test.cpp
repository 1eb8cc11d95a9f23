#include "controls/fps_input_controller.h"

#include <gtest/gtest.h>

#include "platform/kit/character_motor.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/rifle.h"

namespace wildpath {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// "Player" as the gameplay scene has it: camera, first-person controller, motor, a gun holder
// with one rifle of four zoom levels, the touch controls and a zoom slider; on a 1920 x 1080 screen.
class FPSInputControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.input().setScreenSize(1920, 1080);
    player = engine.createObject("Player");
    player->setActive(false);
    auto* cam = engine.createObject("MainCamera", player);
    camera = cam->addComponent<engine::Camera>();
    fps = player->addComponent<kit::FPSController>();
    fps->cameraObject = cam;
    motor = player->addComponent<kit::CharacterMotor>();
    auto* gun = engine.createObject("Rifle", cam);
    gun->setTag("Gun");
    rifle = gun->addComponent<kit::Rifle>();
    rifle->zoomFOVs = {30, 20, 10, 5};
    rifle->fireRate = 0.25f;
    rifle->boltTime = 0.0f;
    rifle->magazine = 100;
    holder = player->addComponent<kit::GunHolder>();
    controls = player->addComponent<FPSInputController>();
    controls->sliderZoom = engine.createObject("ZoomSlider")->addComponent<engine::Slider>();
    controls->sliderZoom->maxValue = 3.0f;
    player->setActive(true);
    step();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  void touch(float x, float y, TouchPhase phase) { engine.input().setTouches({{0, {x, y}, phase}}); }
  void noTouch() { engine.input().setTouches({}); }

  engine::Engine engine;
  engine::SceneObject* player = nullptr;
  engine::Camera* camera = nullptr;
  kit::FPSController* fps = nullptr;
  kit::CharacterMotor* motor = nullptr;
  kit::Rifle* rifle = nullptr;
  kit::GunHolder* holder = nullptr;
  FPSInputController* controls = nullptr;
};

TEST_F(FPSInputControllerTest, StartFindsTheKitAndBuildsTheAreasFromTheScreen) {
  EXPECT_EQ(controls->FPSmotor, fps);
  EXPECT_EQ(controls->gunHolder, holder);
  EXPECT_EQ(engine.time().targetFrameRate, 60);
  struct Case {
    const kit::TouchArea& area;
    float left, right, bottom, top;
  } cases[] = {{controls->touchMove, 0, 1600, 0, 1080},
               {controls->touchAim, 422.4f, 1574.4f, 216, 1026},
               {controls->touchShoot, 1720, 1920, 880, 1080},
               {controls->touchZoom, 1520, 1720, 880, 1080}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.area.x(), c.left);
    EXPECT_FLOAT_EQ(c.area.x() + c.area.width(), c.right);
    EXPECT_FLOAT_EQ(c.area.y(), c.bottom);
    EXPECT_FLOAT_EQ(c.area.y() + c.area.height(), c.top);
  }
}

TEST_F(FPSInputControllerTest, SwayTargetIsOneAfterStartAndZeroFromEveryTick) {
  // Start has run but the first tick comes in the next frame.
  engine::Engine e;
  auto* o = e.createObject("Player");
  o->setActive(false);
  auto* f = o->addComponent<kit::FPSController>();
  auto* c = o->addComponent<FPSInputController>();
  o->setActive(true);
  f->swayTarget = 0.3f;
  e.runStarts();
  EXPECT_EQ(f->swayTarget, 1.0f);
  e.step(kFrame);
  EXPECT_EQ(f->swayTarget, 0.0f);
  c->HoldBreath(false);
  EXPECT_EQ(f->swayTarget, 1.0f);
  c->HoldBreath(true);
  EXPECT_EQ(f->swayTarget, 0.0f);
}

TEST_F(FPSInputControllerTest, NoTouchLooksMovesAndFiresNothing) {
  noTouch();
  step(3);
  EXPECT_EQ(fps->lookInput, Vec2(0.0f));
  EXPECT_EQ(fps->moveInput, Vec3(0.0f));
  EXPECT_EQ(rifle->shotsFired(), 0);
  EXPECT_FALSE(rifle->zoomed);
}

TEST_F(FPSInputControllerTest, MoveStickIsStillOnTheFirstFrameThenFullSpeed) {
  touch(300, 300, TouchPhase::Began);
  step();
  EXPECT_EQ(fps->moveInput, Vec3(0.0f));
  touch(310, 300, TouchPhase::Moved);
  step();
  EXPECT_NEAR(glm::length(fps->moveInput), 1.0f, 1e-6f);
  EXPECT_EQ(fps->moveInput, Vec3(1, 0, 0));
  touch(300, 300, TouchPhase::Moved);  // back where it went down
  step();
  EXPECT_EQ(fps->moveInput, Vec3(0.0f));
}

TEST_F(FPSInputControllerTest, AFingerThatStopsInTheAimAreaKeepsTurningWithAHalvingDrag) {
  touch(800, 600, TouchPhase::Began);
  step();
  touch(880, 600, TouchPhase::Moved);
  step();
  const float dt = engine.time().deltaTime;
  EXPECT_FLOAT_EQ(fps->lookInput.x, 80.0f * dt * 3.5f);
  EXPECT_FLOAT_EQ(fps->lookInput.y, 0.0f);
  for (float gap : {40.0f, 20.0f, 10.0f}) {
    touch(880, 600, TouchPhase::Stationary);
    step();
    EXPECT_FLOAT_EQ(fps->lookInput.x, gap * dt * 3.5f);
  }
  // Sliding the finger up the screen pitches the view up.
  touch(880, 700, TouchPhase::Moved);
  step();
  EXPECT_LT(fps->lookInput.y, 0.0f);
}

TEST_F(FPSInputControllerTest, TouchOnTheSharedEdgeFiresAndZooms) {
  touch(1720, 1000, TouchPhase::Began);
  step();
  EXPECT_EQ(rifle->shotsFired(), 1);
  EXPECT_TRUE(rifle->zoomed);
  EXPECT_EQ(rifle->zoomLevel, 1);
}

TEST_F(FPSInputControllerTest, AFingerRestingInTheFireAreaFiresAsFastAsTheRifleAllowsButNotWhileSliding) {
  touch(1800, 1000, TouchPhase::Began);
  step();
  for (int i = 0; i < 59; ++i) {
    touch(1800, 1000, TouchPhase::Stationary);
    step();
  }
  EXPECT_EQ(rifle->shotsFired(), 4);  // one a quarter second
  for (int i = 0; i < 60; ++i) {
    touch(1800 + (i % 2), 1000, TouchPhase::Moved);
    step();
  }
  EXPECT_EQ(rifle->shotsFired(), 4);
}

TEST_F(FPSInputControllerTest, ZoomAreaAtLevelThreeGivesLevelOne) {
  rifle->zoomed = true;
  rifle->zoomLevel = 3;
  touch(1600, 1000, TouchPhase::Began);
  step();
  EXPECT_TRUE(rifle->zoomed);
  EXPECT_EQ(rifle->zoomLevel, 1);
  EXPECT_EQ(camera->fieldOfView, 20.0f);
}

TEST_F(FPSInputControllerTest, SliderZoomsInAtItsIntegerPartAndOutAtZero) {
  for (auto [value, zoomed, level] : {std::tuple{2.7f, true, 2}, std::tuple{0.0f, false, 2}, std::tuple{1.2f, true, 1}}) {
    controls->sliderZoom->value = value;
    controls->SliderInput();
    EXPECT_EQ(rifle->zoomed, zoomed) << value;
    EXPECT_EQ(rifle->zoomLevel, level) << value;
  }
}

TEST_F(FPSInputControllerTest, JumpButtonIsCopiedToTheMotor) {
  engine.input().setButton("Jump", true);
  step();
  EXPECT_TRUE(motor->jump);
  engine.input().setButton("Jump", false);
  step();
  EXPECT_FALSE(motor->jump);
}

TEST_F(FPSInputControllerTest, SwitchedOffTheAreasDoNothingButTheBoundOperationsWork) {
  touch(800, 600, TouchPhase::Began);
  step();
  touch(900, 600, TouchPhase::Moved);
  step();
  ASSERT_NE(fps->lookInput, Vec2(0.0f));
  controls->setEnabled(false);
  // The last look input does not keep turning the view while touch is off.
  EXPECT_EQ(fps->lookInput, Vec2(0.0f));
  const float yaw = fps->yaw;
  touch(1800, 1000, TouchPhase::Began);
  step(5);
  EXPECT_EQ(fps->yaw, yaw);
  EXPECT_EQ(rifle->shotsFired(), 0);
  controls->Shoot();
  EXPECT_EQ(rifle->shotsFired(), 1);
}

TEST_F(FPSInputControllerTest, NoRifleMeansShootAndZoomDoNothing) {
  holder->SwitchGun(7);
  controls->Shoot();
  controls->sliderZoom->value = 2.0f;
  controls->SliderInput();
  touch(1720, 1000, TouchPhase::Began);
  step();
  EXPECT_EQ(rifle->shotsFired(), 0);
  EXPECT_FALSE(rifle->zoomed);
}

}  // namespace
}  // namespace wildpath
