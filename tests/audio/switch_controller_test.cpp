/*
 * Checks how soundController and musicController start, pause and resume audio under the "Sound"
 * and "Music" preferences. SwitchScene builds an inactive root with the controller and its own
 * source, a HUD child below it, and a separate ambient source that already plays. Activating the
 * root enables the controller, which then reads its preference. Requests arrive as messages sent
 * up from the HUD or as direct calls, and the states of the two sources show how far each one
 * reached.
 */
#include <gtest/gtest.h>

#include "audio/music_controller.h"
#include "audio/sound_controller.h"
#include "platform/engine/script.h"

namespace {

// The clip loops and so does not run out; a source that no longer plays was stopped or paused.
engine::AudioSource* addSource(engine::SceneObject* o, const char* clip) {
  auto* s = o->addComponent<engine::AudioSource>();
  s->clip = engine::makeClip(clip);
  s->loop = true;
  return s;
}

/// The HUD under a root that carries the controller, next to a level's ambient source.
template <class Controller>
struct SwitchScene {
  explicit SwitchScene(engine::Engine& e) {
    root = e.createObject("Root");
    root->setActive(false);
    own = addSource(root, "own");
    controller = root->addComponent<Controller>();
    hud = e.createObject("HUD", root);
    ambient = addSource(e.createObject("Ambient"), "wind");
    ambient->play();
  }
  // The engine creates these objects and the scene only points at them, so a test declares the
  // engine first and it outlives the scene.
  engine::SceneObject* root;
  engine::SceneObject* hud;
  engine::AudioSource* own;
  engine::AudioSource* ambient;
  Controller* controller;
};

TEST(SoundControllerTest, EnabledWithSoundOnPlaysItsOwnSourceOnlyWhenExactlyOne) {
  for (int value : {0, 1, 2}) {
    SCOPED_TRACE(value);
    engine::Engine e;
    e.prefs().setInt("Sound", value);
    SwitchScene<wildpath::soundController> s(e);
    s.root->setActive(true);
    EXPECT_EQ(s.own->isPlaying(), value == 1);
  }
}

TEST(SoundControllerTest, PauseStopsEverySourceAndResumeUnpausesOnlyItsOwn) {
  engine::Engine e;
  e.prefs().setInt("Sound", 1);
  SwitchScene<wildpath::soundController> s(e);
  s.root->setActive(true);
  // The message starts at the HUD and climbs to its parent, the root, where the controller answers
  // it.
  s.hud->sendMessageUpwards("SoundPause");
  EXPECT_FALSE(s.own->isPlaying());
  EXPECT_FALSE(s.ambient->isPlaying());
  EXPECT_EQ(e.log().lines().back(), "Audio Pause");

  // The resume brings back the controller's own source (the level's ambience rides on it); the
  // other sources the pause stopped stay stopped.
  s.hud->sendMessageUpwards("SoundResume");
  EXPECT_TRUE(s.own->isPlaying());
  EXPECT_FALSE(s.ambient->isPlaying());

  // Paused rather than stopped, both wait for their own un-pause: only the own one is asked.
  s.own->play();
  s.own->pause();
  s.ambient->play();
  s.ambient->pause();
  s.hud->sendMessageUpwards("SoundResume");
  EXPECT_TRUE(s.own->isPlaying());
  EXPECT_TRUE(s.ambient->isPaused());
  EXPECT_EQ(e.log().lines().back(), "Audio Resume");
}

TEST(SoundControllerTest, WithSoundOffPauseStillStopsAllAndResumeDoesNothing) {
  engine::Engine e;
  // No "Sound" value is written here, which counts as off.
  SwitchScene<wildpath::soundController> s(e);
  s.root->setActive(true);
  EXPECT_FALSE(s.own->isPlaying());
  s.controller->SoundPause();
  EXPECT_FALSE(s.ambient->isPlaying());
  // Puts the source in the one state a resume could lift, so finding it still paused proves the
  // resume did nothing.
  s.own->play();
  s.own->pause();
  s.controller->SoundResume();
  EXPECT_TRUE(s.own->isPaused()) << "no source was taken";
  EXPECT_EQ(e.log().lines().back(), "Audio Pause");
}

TEST(SoundControllerTest, SwitchIsReadAgainAtEveryEnable) {
  engine::Engine e;
  SwitchScene<wildpath::soundController> s(e);
  s.root->setActive(true);
  EXPECT_FALSE(s.own->isPlaying());
  e.prefs().setInt("Sound", 1);
  EXPECT_FALSE(s.own->isPlaying()) << "a change reaches it only at the next enable";
  s.controller->setEnabled(false);
  s.controller->setEnabled(true);
  EXPECT_TRUE(s.own->isPlaying());
}

TEST(MusicControllerTest, FollowsMusicAndAnswersItsOwnNames) {
  engine::Engine e;
  // With "Sound" at 0 and "Music" at 1, a playing source shows which of the two this controller
  // reads.
  e.prefs().setInt("Sound", 0);
  e.prefs().setInt("Music", 1);
  SwitchScene<wildpath::musicController> s(e);
  s.root->setActive(true);
  EXPECT_TRUE(s.own->isPlaying());
  s.hud->sendMessageUpwards("SoundPause");
  EXPECT_TRUE(s.ambient->isPlaying()) << "the HUD's pause is not addressed to music";
  ASSERT_TRUE(engine::callOperation(*s.controller, "MusicPause"));
  EXPECT_FALSE(s.ambient->isPlaying());
  EXPECT_FALSE(s.own->isPlaying());
  s.own->play();
  s.own->pause();
  ASSERT_TRUE(engine::callOperation(*s.controller, "MusicResume"));
  EXPECT_TRUE(s.own->isPlaying());
}

}  // namespace
