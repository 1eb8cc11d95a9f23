// The vehicle's engine sound follows its speed, and falls silent while the vehicle is held.
#include "audio/engine_sound.h"

#include <gtest/gtest.h>

#include "platform/engine/script.h"
#include "platform/kit/path_mover.h"

namespace {

struct Vehicle {
  explicit Vehicle(engine::Engine& e) {
    auto* road = e.createObject("Road");
    // The two waypoints lie 400 units apart, far more than the tests drive: three seconds at 4 and
    // three at 12.8 units a second come to about 50, so the vehicle never runs out of road.
    for (int i = 0; i < 2; ++i) e.createObject("W", road)->transform().setPosition({0.0f, 0.0f, 400.0f * i});
    car = e.createObject("Pickup");
    source = car->addComponent<engine::AudioSource>();
    source->clip = engine::makeClip("engine_idle", 4.0f);
    // The clip lasts 4 seconds and the first test runs for 7, so without the loop the source would
    // fall silent by itself.
    source->loop = true;
    mover = car->addComponent<kit::PathMover>();
    mover->waypoints = road->children();
    mover->speedUnit = 4.0f;
    sound = car->addComponent<wildpath::EngineSound>();
    // Comes last, so that the components start with their clip, waypoints and speed unit already
    // set.
    e.runStarts();
  }
  engine::SceneObject* car;
  engine::AudioSource* source;
  kit::PathMover* mover;
  wildpath::EngineSound* sound;
};

void run(engine::Engine& e, float seconds) {
  for (float t = 0; t < seconds; t += 1.0f / 60.0f) e.step(1.0f / 60.0f);
}

TEST(EngineSound, IdlesStandingRevsWithSpeedAndStopsWhileTheVehicleIsHeld) {
  engine::Engine e;
  e.prefs().setInt("Sound", 1);
  Vehicle v(e);
  run(e, 1.0f);
  ASSERT_TRUE(v.source->isPlaying());
  EXPECT_NEAR(v.source->pitch, v.sound->idlePitch, 0.01f);

  struct Case {
    float speed;
    float pitchAbove, pitchBelow;
  };
  // Level 1's speed (4 units a second) and level 10's (12.8): the faster, the higher.
  float previous = v.sound->idlePitch;
  v.mover->StartMoving();
  // Speeds are multiplied by the unit of 4, so 3.2 means 12.8 units a second. The two pitch ranges
  // do not overlap, and three seconds let the pitch settle before it is read.
  for (Case c : {Case{1.0f, 0.8f, 1.0f}, Case{3.2f, 1.35f, 1.5f}}) {
    v.mover->speed = c.speed;
    run(e, 3.0f);
    EXPECT_GT(v.source->pitch, c.pitchAbove) << c.speed;
    EXPECT_LT(v.source->pitch, c.pitchBelow) << c.speed;
    EXPECT_GT(v.source->pitch, previous);
    previous = v.source->pitch;
  }
  v.mover->setEnabled(false);  // the pause holds the vehicle
  e.step(1.0f / 60.0f);
  EXPECT_FALSE(v.source->isPlaying());
  v.mover->setEnabled(true);
  e.step(1.0f / 60.0f);
  EXPECT_TRUE(v.source->isPlaying());
  e.setTimeScale(0.0f);  // the frozen end
  e.step(1.0f / 60.0f);
  EXPECT_FALSE(v.source->isPlaying());
}

TEST(EngineSound, StaysSilentWithSoundOff) {
  engine::Engine e;
  e.prefs().setInt("Sound", 0);
  // Built after the preference is set, since the components start inside the constructor.
  Vehicle v(e);
  // Driving, so the silence cannot be put down to a vehicle that stands still.
  v.mover->StartMoving();
  run(e, 1.0f);
  EXPECT_FALSE(v.source->isPlaying());
}

}  // namespace
