#include "controls/fps_input_controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/character_motor.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/rifle.h"
#include "state/settings.h"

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
    controls->sliderZoom->onValueChanged = {{controls, "SliderInput", {}}};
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

TEST_F(FPSInputControllerTest, StartFindsTheKitAndTheAreasFollowTheScreenSize) {
  EXPECT_EQ(controls->FPSmotor, fps);
  EXPECT_EQ(controls->gunHolder, holder);
  EXPECT_EQ(engine.time().targetFrameRate, 60);
  struct Area {
    float left, right, bottom, top;
  };
  struct Case {
    int w, h;
    Area move, aim, shoot, zoom;
  } cases[] = {
      {1920, 1080, {0, 1600, 0, 1080}, {422.4f, 1574.4f, 216, 1026}, {1720, 1920, 880, 1080}, {1520, 1720, 880, 1080}},
      // Elsewhere the fire and zoom squares are 200 reference pixels: 1280 x 720 is 2/3 of the
      // reference, 1024 x 768 is 8/15 of its width, 2400 x 1080 its full height.
      {1280,
       720,
       {0, 1066.667f, 0, 720},
       {281.6f, 1049.6f, 144, 684},
       {1146.667f, 1280, 586.667f, 720},
       {1013.333f, 1146.667f, 586.667f, 720}},
      {1024,
       768,
       {0, 853.333f, 0, 768},
       {225.28f, 839.68f, 153.6f, 729.6f},
       {917.333f, 1024, 661.333f, 768},
       {810.667f, 917.333f, 661.333f, 768}},
      {2400, 1080, {0, 2000, 0, 1080}, {528, 1968, 216, 1026}, {2200, 2400, 880, 1080}, {2000, 2200, 880, 1080}},
      {1920, 1080, {0, 1600, 0, 1080}, {422.4f, 1574.4f, 216, 1026}, {1720, 1920, 880, 1080}, {1520, 1720, 880, 1080}},
  };
  // The screen changes under a running game (a phone turned, a window made full screen): the
  // next frame tick builds the areas again.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine.input().setScreenSize(c.w, c.h);
    step();
    const std::pair<const kit::TouchArea*, Area> areas[] = {{&controls->touchMove, c.move},
                                                            {&controls->touchAim, c.aim},
                                                            {&controls->touchShoot, c.shoot},
                                                            {&controls->touchZoom, c.zoom}};
    for (const auto& [area, want] : areas) {
      EXPECT_NEAR(area->x(), want.left, 1e-3f);
      EXPECT_NEAR(area->x() + area->width(), want.right, 1e-3f);
      EXPECT_NEAR(area->y(), want.bottom, 1e-3f);
      EXPECT_NEAR(area->y() + area->height(), want.top, 1e-3f);
    }
  }
}

// A left-handed player gets every area mirrored across the screen, in the next frame.
TEST_F(FPSInputControllerTest, ALeftHandedLayoutMirrorsEveryArea) {
  const kit::TouchArea* areas[] = {&controls->touchMove, &controls->touchAim, &controls->touchShoot,
                                   &controls->touchZoom};
  std::vector<kit::TouchArea> right;
  for (const kit::TouchArea* a : areas) right.push_back(*a);
  settings::write(engine.prefs(), settings::LeftHanded, 1);
  step();
  for (size_t i = 0; i < right.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(areas[i]->x(), 1920.0f - right[i].x() - right[i].width(), 1e-3f);
    EXPECT_FLOAT_EQ(areas[i]->width(), right[i].width());
    EXPECT_FLOAT_EQ(areas[i]->y(), right[i].y());
    EXPECT_FLOAT_EQ(areas[i]->height(), right[i].height());
  }
  touch(100, 980, TouchPhase::Began);  // the top-left corner fires now
  step();
  EXPECT_EQ(rifle->shotsFired(), 1);
}

TEST_F(FPSInputControllerTest, AfterAResizeTheCornerSquaresFireAndZoom) {
  engine.input().setScreenSize(1280, 720);
  step();
  touch(1200, 650, TouchPhase::Began);  // the middle of the fire square on this screen
  step();
  EXPECT_EQ(rifle->shotsFired(), 1);
  EXPECT_FALSE(rifle->zoomed);
  touch(1080, 650, TouchPhase::Began);  // the middle of the zoom square, which fired before
  step();
  EXPECT_EQ(rifle->shotsFired(), 1);
  EXPECT_TRUE(rifle->zoomed);
}

TEST_F(FPSInputControllerTest, HoldBreathSetsTheSwayTargetAndFrameTicksLeaveIt) {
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
  c->HoldBreath(true);
  e.step(kFrame);
  EXPECT_EQ(f->swayTarget, 0.0f) << "held until the breath runs out or the control lets go";
  c->HoldBreath(false);
  e.step(kFrame);
  EXPECT_EQ(f->swayTarget, 1.0f);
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

// A swipe of 150 reference pixels in half a second, then the finger rests until the trailing
// anchor has caught up: the view turns the same whatever the frame rate and the screen's density
// (a 3x phone of 2532 x 1170 and the same phone at 1x), as at 60 frames a second on 1080 lines.
TEST_F(FPSInputControllerTest, TheSameSwipeTurnsTheSameAtAnyFrameRateAndDensity) {
  struct Case {
    int fps, width, height;
  } cases[] = {{60, 1920, 1080}, {30, 1920, 1080}, {10, 1920, 1080}, {60, 2532, 1170}, {60, 844, 390}, {24, 844, 390}};
  const float swipe = 150.0f;
  const float expected = 2.0f * swipe * kFrame * 3.5f;  // the drag adds up to twice the distance
  for (const Case& c : cases) {
    engine.input().setScreenSize(c.width, c.height);
    fps->yaw = 0.0f;
    const float dt = 1.0f / static_cast<float>(c.fps);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const float distance = swipe * h / 1080.0f;
    const int frames = c.fps / 2;
    touch(0.4f * w, 0.5f * h, TouchPhase::Began);
    engine.step(dt);
    for (int i = 1; i <= frames; ++i) {
      touch(0.4f * w + distance * static_cast<float>(i) / static_cast<float>(frames), 0.5f * h, TouchPhase::Moved);
      engine.step(dt);
    }
    for (int i = 0; i < 24; ++i) {
      touch(0.4f * w + distance, 0.5f * h, TouchPhase::Stationary);
      engine.step(dt);
    }
    noTouch();
    engine.step(dt);
    EXPECT_NEAR(fps->yaw, expected, expected * 1e-3f) << c.fps << " fps, " << c.width << " x " << c.height;
  }
}

// One frame's drag of 80 pixels: the scope turns it by its field of view over the unzoomed 60
// degrees, times the zoomed setting (which leaves the unzoomed look alone); slow motion slows it.
TEST_F(FPSInputControllerTest, TheScopeTheZoomedSettingAndSlowMotionScaleTheLook) {
  struct Case {
    int zoomLevel;  // -1: not zoomed
    int zoomedSetting;
    float timeScale;
    float factor;
  } cases[] = {{-1, 100, 1.0f, 1.0f},         {2, 100, 1.0f, 10.0f / 60.0f}, {3, 100, 1.0f, 5.0f / 60.0f},
               {3, 200, 1.0f, 10.0f / 60.0f}, {-1, 250, 1.0f, 1.0f},         {-1, 100, 0.5f, 0.5f},
               {0, 100, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    settings::write(engine.prefs(), settings::LookZoomed, c.zoomedSetting);
    holder->ZoomLevel(c.zoomLevel < 0 ? 0.0f : static_cast<float>(c.zoomLevel) + 0.5f);
    engine.setTimeScale(c.timeScale);
    touch(800, 600, TouchPhase::Began);
    step();
    touch(880, 600, TouchPhase::Moved);
    step();
    EXPECT_FLOAT_EQ(fps->lookInput.x, 80.0f * kFrame * 3.5f * c.factor) << c.zoomLevel << " " << c.zoomedSetting;
    EXPECT_FLOAT_EQ(controls->lookPerPixel(), kFrame * 3.5f * c.factor);
    noTouch();
    step();
  }
}

// The phone's turn reaches the view by the gyro aim's setting: off, in the scope only, or always,
// as far as the phone turns times its sensitivity, and never while the controls are off.
TEST_F(FPSInputControllerTest, TheGyroTurnsTheViewAsTheSettingSays) {
  struct Case {
    int mode, sensitivity;
    bool zoomed, enabled;
    float share;
  } cases[] = {{0, 100, true, true, 0.0f},  {1, 100, false, true, 0.0f}, {1, 100, true, true, 1.0f},
               {2, 100, false, true, 1.0f}, {2, 50, true, true, 0.5f},   {2, 100, false, false, 0.0f}};
  for (const Case& c : cases) {
    settings::write(engine.prefs(), settings::GyroAim, c.mode);
    settings::write(engine.prefs(), settings::GyroSensitivity, c.sensitivity);
    holder->ZoomLevel(c.zoomed ? 1.5f : 0.0f);
    step();
    controls->setEnabled(c.enabled);
    fps->yaw = 10.0f;
    fps->pitch = 0.0f;
    controls->GyroYaw(4.0f);
    controls->GyroPitch(-6.0f);
    EXPECT_FLOAT_EQ(fps->yaw, 10.0f + 4.0f * c.share) << c.mode << " " << c.zoomed << " " << c.enabled;
    EXPECT_FLOAT_EQ(fps->pitch, -6.0f * c.share) << c.mode << " " << c.zoomed << " " << c.enabled;
    controls->setEnabled(true);
  }
  // The pitch keeps to the controller's limits.
  controls->GyroPitch(500.0f);
  EXPECT_FLOAT_EQ(fps->pitch, fps->maxPitch);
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
  for (auto [value, zoomed, level] :
       {std::tuple{2.7f, true, 2}, std::tuple{0.0f, false, 2}, std::tuple{1.2f, true, 1}}) {
    controls->sliderZoom->value = value;
    controls->SliderInput();
    EXPECT_EQ(rifle->zoomed, zoomed) << value;
    EXPECT_EQ(rifle->zoomLevel, level) << value;
  }
}

TEST_F(FPSInputControllerTest, ZoomSliderSpansTheRiflesLevelsAndShowsItsZoomState) {
  engine::Slider& slider = *controls->sliderZoom;
  rifle->zoomFOVs = {30, 18, 10};
  step();
  EXPECT_EQ(slider.minValue, 0.0f);
  EXPECT_LT(slider.maxValue, 3.0f) << "level 3 is past the last one";
  EXPECT_GE(slider.maxValue, 2.9f);
  // Pushed to the top it zooms in at the last level, and pulled to 0 it zooms out again.
  slider.slide(100.0f);
  EXPECT_TRUE(rifle->zoomed);
  EXPECT_EQ(rifle->zoomLevel, 2);
  slider.slide(0.0f);
  EXPECT_FALSE(rifle->zoomed);
  slider.slide(0.4f);
  EXPECT_TRUE(rifle->zoomed);
  EXPECT_EQ(rifle->zoomLevel, 0);
  step();
  EXPECT_EQ(slider.value, 0.4f) << "a value on the rifle's level stays where the finger left it";
  // The zoom area zooms in at level 1: the slider follows, so pulling it to 0 zooms out.
  slider.slide(0.0f);
  touch(1600, 1000, TouchPhase::Began);
  step();
  ASSERT_TRUE(rifle->zoomed);
  EXPECT_EQ(static_cast<int>(slider.value), 1);
  slider.slide(0.0f);
  EXPECT_FALSE(rifle->zoomed);
  // Whatever puts the scope away, the slider shows it.
  slider.slide(1.5f);
  rifle->zoomed = false;
  noTouch();
  step();
  EXPECT_EQ(slider.value, 0.0f);
}

TEST_F(FPSInputControllerTest, ZoomStepMovesTheSliderAWholeLevelWithinTheRifles) {
  struct Case {
    int steps;
    bool zoomed;
    int level;
  } cases[] = {{1, true, 0},        {1, true, 1},        {10, true, 3},      {1, true, 3},
               {-2, true, 1},       {-10, false, 1},     {-1, false, 1},     {INT_MAX, true, 3},
               {INT_MIN, false, 3}, {INT_MIN, false, 3}, {INT_MAX, true, 3}, {INT_MIN + 1, false, 3}};
  for (const Case& c : cases) {
    controls->ZoomStep(c.steps);
    EXPECT_EQ(rifle->zoomed, c.zoomed) << c.steps;
    EXPECT_EQ(rifle->zoomLevel, c.level) << c.steps;  // zoomed out it keeps the last level
    EXPECT_LE(controls->sliderZoom->value, controls->sliderZoom->maxValue);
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
