/*
 * Checks which clip a wildpath::playRandomSound leaves on its AudioSource, and whether that source
 * plays, for different "Sound" preferences. Each test sets the preference first, because pick()
 * builds a source and a player, runs their start and at once reports clip name and play state.
 */
#include "audio/play_random_sound.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/script.h"

namespace {

struct Picked {
  std::string clip;
  bool playing;
};

/// One random player on a fresh source, with these clips; the scene then starts.
Picked pick(engine::Engine& e, const std::vector<std::string>& clips, const char* sceneClip = "scene clip") {
  auto* o = e.createObject("Sfx");
  // The object stays inactive while it is built, so the clip list is complete before activation
  // and runStarts() make the player choose.
  o->setActive(false);
  auto* source = o->addComponent<engine::AudioSource>();
  source->clip = engine::makeClip(sceneClip);
  auto* r = o->addComponent<wildpath::playRandomSound>();
  for (const auto& c : clips) r->SoundFX.push_back(engine::makeClip(c, 30.0f));
  o->setActive(true);
  e.runStarts();
  return {source->clipName(), source->isPlaying()};
}

TEST(PlayRandomSoundTest, EveryClipOfTheListCanPlayTheLastOneIncluded) {
  engine::Engine e(7);
  e.prefs().setInt("Sound", 1);
  std::map<std::string, int> seen;
  for (int i = 0; i < 300; ++i) {
    Picked p = pick(e, {"a", "b", "c"});
    EXPECT_TRUE(p.playing);
    ++seen[p.clip];
  }
  EXPECT_EQ(seen.size(), 3u);
  // With three equally likely clips about 100 of the 300 picks are "c"; the bound of 50 leaves
  // room for chance.
  EXPECT_GT(seen["c"], 50);
}

TEST(PlayRandomSoundTest, OneClipAlwaysNoneNever) {
  engine::Engine e;
  e.prefs().setInt("Sound", 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pick(e, {"only"}).clip, "only");
  Picked none = pick(e, {});
  EXPECT_EQ(none.clip, "scene clip");
  EXPECT_FALSE(none.playing) << "an empty list plays nothing, not the source's own clip";
}

TEST(PlayRandomSoundTest, SilentUnlessSoundIsExactlyOne) {
  for (int sound : {0, 2}) {
    SCOPED_TRACE(sound);
    engine::Engine e;
    e.prefs().setInt("Sound", sound);
    Picked p = pick(e, {"a", "b"});
    EXPECT_FALSE(p.playing);
    EXPECT_EQ(p.clip, "scene clip");
  }
}

}  // namespace
