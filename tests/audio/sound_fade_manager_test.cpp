/*
 * Steps a wildpath::SoundFadeManager through frames of 0.05 s and reads the volume of the
 * AudioSource beside it. make() gives both directions a speed of 0.6 and a delay of 0.1 s, so one
 * fade step is 0.6 × 0.05 = 0.03 and falls on every second frame. The tests set the "Music"
 * preference before they call make().
 */
#include "audio/sound_fade_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/script.h"

namespace {

class FadeTest : public ::testing::Test {
 protected:
  /// A music source with a fade manager, configured before creation as scene data is.
  wildpath::SoundFadeManager* make(float volume, bool fadeIn, bool fadeOut) {
    auto* o = e.createObject("Music");
    o->setActive(false);
    source = o->addComponent<engine::AudioSource>();
    source->volume = volume;
    auto* f = o->addComponent<wildpath::SoundFadeManager>();
    f->FadeIn = fadeIn;
    f->FadeOut = fadeOut;
    f->FadeInSpeed = 0.6f;
    f->FadeOutSpeed = 0.6f;
    f->FadeInDelay = 0.1f;
    f->FadeOutDelay = 0.1f;
    o->setActive(true);
    return f;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) e.step(0.05f);
  }

  engine::Engine e;
  // Points at the source of the latest make(); tests that call make() in a loop therefore read
  // only the newest object.
  engine::AudioSource* source = nullptr;
};

TEST_F(FadeTest, FadeInStepsBySpeedTimesFrameTimeOncePerDelayAndStopsAtOne) {
  e.prefs().setInt("Music", 1);
  make(0.0f, true, false);
  run(1);  // start: the first step uses this frame's 0.05 s
  EXPECT_NEAR(source->volume, 0.03f, 1e-5f);
  run(1);  // half-way through the 0.1 s delay: no step
  EXPECT_NEAR(source->volume, 0.03f, 1e-5f);
  run(1);
  EXPECT_NEAR(source->volume, 0.06f, 1e-5f);
  // The remaining 0.94 needs 32 steps of 0.03, about 64 frames, so 200 frames run well past the
  // bound.
  run(200);
  EXPECT_FLOAT_EQ(source->volume, 1.0f) << "never above full volume";
}

TEST_F(FadeTest, FadeInWinsWhenBothAreSet) {
  e.prefs().setInt("Music", 1);
  make(0.5f, true, true);
  run(5);
  EXPECT_GT(source->volume, 0.5f);
}

TEST_F(FadeTest, FadeOutEndsAtSilence) {
  e.prefs().setInt("Music", 1);
  make(0.1f, false, true);
  // Four steps suffice: 0.07, 0.04, 0.01, and then the floor instead of -0.02.
  run(40);
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
}

TEST_F(FadeTest, FadesAtTheirBoundEndAtOnce) {
  e.prefs().setInt("Music", 1);
  auto* f = make(1.0f, true, false);
  run(3);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  source->volume = 0.0f;
  f->SoundFadeOut();
  run(3);
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
}

TEST_F(FadeTest, FadeHoldsAtTimeScaleZero) {
  e.prefs().setInt("Music", 1);
  // With a delay the wait stands still; without one each step adds speed × 0.
  for (float delay : {0.1f, 0.0f}) {
    SCOPED_TRACE(delay);
    e.setTimeScale(1.0f);
    auto* f = make(0.0f, false, false);
    f->FadeInDelay = delay;
    run(1);
    f->SoundFadeIn();
    // Read with no frame in between, so the volume above zero comes from a step made by the
    // SoundFadeIn() call itself.
    const float held = source->volume;
    EXPECT_GT(held, 0.0f);
    e.setTimeScale(0.0f);
    run(50);
    EXPECT_FLOAT_EQ(source->volume, held);
    e.setTimeScale(1.0f);
    run(2);
    EXPECT_GT(source->volume, held);
  }
}

TEST_F(FadeTest, MusicOffMeansNoFadeAndNoLaterFadeEither) {
  for (int music : {0, 2}) {
    SCOPED_TRACE(music);
    e.prefs().setInt("Music", music);
    auto* f = make(0.5f, true, false);
    run(5);
    f->SoundFadeIn();
    f->SoundFadeOut();
    run(5);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
  }
}

}  // namespace
