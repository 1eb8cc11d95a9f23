// Each engine heard through a mix of its own, on OpenAL's null device (the tests' environment sets
// ALSOFT_DRIVERS=null): a held mix pauses where it is and plays on when let go, a second mix
// plays and goes without touching it, and a change of the gains reaches what already sounds.
#include "backends/openal/al_mix.h"

#include <gtest/gtest.h>

#include "backends/openal/al_audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

class Mixes : public ::testing::Test {
 protected:
  engine::Log log;
  backends::AlAudio audio{log};

  void SetUp() override {
    if (!audio.available()) GTEST_SKIP() << "no audio device (ALSOFT_DRIVERS=null opens OpenAL's silent one)";
  }
};

// A looped source playing its clip; the clips are long enough not to end while a test runs.
engine::AudioSource* playing(engine::Engine& e, const std::string& clip) {
  auto* s = e.createObject(clip)->addComponent<engine::AudioSource>();
  s->clip = engine::makeClip(clip, 30.0f);
  s->loop = true;
  s->play();
  return s;
}

TEST_F(Mixes, AHeldMixPlaysNothingUntilLetGoThenPlaysOnAsItsEngineHasIt) {
  backends::AlMix mix(audio);
  engine::Engine e;  // goes before its mix, telling it of its sources going
  e.setAudioBackend(&mix);
  const engine::ClipRef shot = engine::makeClip("shot", 30.0f);
  engine::AudioSource* music = playing(e, "menu_music");
  engine::AudioSource* wind = playing(e, "wind");
  music->playOneShot(shot);
  EXPECT_EQ(mix.playing(), 3);

  mix.hold();
  EXPECT_TRUE(mix.held());
  EXPECT_EQ(mix.playing(), 0);
  // Meanwhile a source starts, one stops, another pauses and a one-shot is asked for: none is heard.
  playing(e, "ambience_meadow");
  wind->stop();
  engine::AudioSource* paused = playing(e, "engine_idle");
  paused->pause();
  music->playOneShot(shot);
  music->setVolume(0.5f);
  EXPECT_EQ(mix.playing(), 0);

  mix.release();
  EXPECT_FALSE(mix.held());
  EXPECT_EQ(mix.playing(), 3) << "the music, its one-shot from before and the source started meanwhile";
  paused->unPause();
  wind->unPause();  // a source a stop cut off starts again from the top
  EXPECT_EQ(mix.playing(), 5);
}

// The game's mix held while a watch's plays beside it; the watch going leaves the game's as it was.
TEST_F(Mixes, TwoMixesAreHeardApartAndOneGoingLeavesTheOther) {
  backends::AlMix game(audio);
  engine::Engine player;
  player.setAudioBackend(&game);
  playing(player, "ambience_meadow");
  playing(player, "engine_idle");
  game.hold();
  {
    backends::AlMix watch(audio);
    engine::Engine e;
    e.setAudioBackend(&watch);
    watch.setRate(2.0f);
    playing(e, "ambience_meadow")->playOneShot(engine::makeClip("shot", 30.0f));
    EXPECT_EQ(watch.playing(), 2);
    EXPECT_EQ(game.playing(), 0);
    audio.update({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  }
  EXPECT_EQ(game.playing(), 0);
  game.release();
  EXPECT_EQ(game.playing(), 2);
}

// A watch's mute faster than 2× silences the one-shots in flight as it does the sources; a source
// comes back with the gain, a one-shot silenced does not, and holding the mix and letting it go
// brings back neither at the volume it began with.
TEST_F(Mixes, OneShotsInFlightFollowTheirGroupsGain) {
  backends::AlMix mix(audio);
  engine::Engine e;
  e.setAudioBackend(&mix);
  const engine::ClipRef shot = engine::makeClip("shot", 30.0f);
  engine::AudioSource* wind = playing(e, "wind");
  engine::AudioSource* music = playing(e, "menu_music");
  music->group = engine::AudioGroup::Music;
  wind->playOneShot(shot);
  music->playOneShot(engine::makeClip("bell", 30.0f));
  ASSERT_EQ(mix.heard(), 4);

  e.setAudioGain(engine::AudioGroup::Effects, 0.5f);
  EXPECT_EQ(mix.heard(), 4) << "turned down, not off";
  e.setAudioGain(engine::AudioGroup::Effects, 0.0f);
  EXPECT_EQ(mix.playing(), 4) << "silent, but where they were";
  EXPECT_EQ(mix.heard(), 2) << "the music and its one-shot";
  mix.hold();
  e.setAudioGain(engine::AudioGroup::Music, 0.0f);
  mix.release();
  EXPECT_EQ(mix.heard(), 0) << "a mute while held holds when let go";

  e.setAudioGain(engine::AudioGroup::Effects, 1.0f);
  e.setAudioGain(engine::AudioGroup::Music, 1.0f);
  EXPECT_EQ(mix.heard(), 2) << "the two sources; their one-shots stay silent";
  wind->playOneShot(shot);
  EXPECT_EQ(mix.heard(), 3) << "a one-shot after the mute is heard";
}

}  // namespace
