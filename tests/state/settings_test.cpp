/*
 * Checks the player's settings from the stored number to the place where it takes effect. read and
 * write keep each value within its setting's range, and read also repairs a bad stored value and
 * logs it. applyGraphics and applyAudio carry the stored values into a running engine, so a test
 * writes its preferences first and applies them after. frameSeconds turns the frame cap into a
 * time, and the last test checks the settings table itself.
 */
#include "state/settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "state/prefs_keys.h"

namespace wildpath::settings {
namespace {

TEST(Settings, AFreshStorePlaysWithTheDefaultsAndAStoredZeroIsKept) {
  engine::MemoryPreferences prefs;
  engine::Log log;
  EXPECT_EQ(read(prefs, log, MusicVolume), 100);
  EXPECT_EQ(read(prefs, log, LookX), 100);
  EXPECT_EQ(read(prefs, log, FrameCap), 2);
  // Zero is a real volume, so it must not be taken for a missing value and replaced by the default
  // of 100.
  prefs.setInt(MusicVolume.key, 0);
  EXPECT_EQ(read(prefs, log, MusicVolume), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST(Settings, AStoredValueOutOfRangeIsClampedStoredBackAndLoggedOnce) {
  struct Case {
    Setting setting;
    int stored, expected;
  };
  // Both ends are covered: 250 comes down to 100, while 0 and -7 come up to the look settings'
  // minimum of 30. A stored 0 is valid for a volume but not here.
  for (const Case& c : {Case{MusicVolume, 250, 100}, Case{LookY, 0, 30}, Case{LookX, -7, 30}, Case{InvertY, 2, 1},
                        Case{ResolutionScale, 10, 50}}) {
    engine::MemoryPreferences prefs;
    engine::Log log;
    prefs.setInt(c.setting.key, c.stored);
    EXPECT_EQ(read(prefs, log, c.setting), c.expected) << c.setting.key;
    // The first read has stored the clamped value, so this one finds it in range and logs nothing
    // more.
    EXPECT_EQ(read(prefs, log, c.setting), c.expected) << c.setting.key;
    EXPECT_EQ(prefs.getInt(c.setting.key), c.expected) << c.setting.key;
    ASSERT_EQ(log.lines().size(), 1u) << c.setting.key;
    EXPECT_EQ(log.lines()[0], std::string("settings: ") + c.setting.key + " " + std::to_string(c.stored) +
                                  " is out of range " + std::to_string(c.setting.min) + ".." +
                                  std::to_string(c.setting.max) + ", using " + std::to_string(c.expected));
  }
}

TEST(Settings, TheGraphicsSettingsReachTheRenderSettings) {
  engine::Engine e;
  EXPECT_EQ(e.renderSettings().quality, 2);
  EXPECT_FLOAT_EQ(e.renderSettings().resolutionScale, 1.0f);
  e.prefs().setInt(GraphicsQuality.key, 0);
  e.prefs().setInt(ResolutionScale.key, 75);
  applyGraphics(e);
  EXPECT_EQ(e.renderSettings().quality, 0);
  // The setting is a percentage and the renderer takes a factor, so 75 becomes 0.75.
  EXPECT_FLOAT_EQ(e.renderSettings().resolutionScale, 0.75f);
}

// The gain a source is heard at: the group's switch (off is silent whatever the volume) times its
// volume, times the source's own; a change reaches the backend at once.
TEST(Settings, TheSwitchesAndVolumesGiveEachGroupItsGain) {
  // Counts how often the engine tells its backend that the mix changed; it plays nothing.
  struct Mixes : engine::AudioBackend {
    int changes = 0;
    void mixChanged() override { ++changes; }
  };
  struct Case {
    int sound, music, effectsVolume, musicVolume;
    float effects, musicGain;
  };
  for (const Case& c :
       {Case{1, 1, 100, 100, 1.0f, 1.0f}, Case{1, 1, 40, 70, 0.4f, 0.7f}, Case{0, 1, 100, 30, 0.0f, 0.3f},
        Case{1, 0, 0, 100, 0.0f, 0.0f}, Case{0, 0, 100, 100, 0.0f, 0.0f}}) {
    engine::Engine e;
    Mixes backend;
    e.setAudioBackend(&backend);
    e.prefs().setInt(keys::Sound, c.sound);
    e.prefs().setInt(keys::Music, c.music);
    write(e.prefs(), EffectsVolume, c.effectsVolume);
    write(e.prefs(), MusicVolume, c.musicVolume);
    applyAudio(e);
    auto* shot = e.createObject("Shot")->addComponent<engine::AudioSource>();
    shot->volume = 0.5f;
    auto* song = e.createObject("Song")->addComponent<engine::AudioSource>();
    song->group = engine::AudioGroup::Music;
    // In the second case the shot is heard at 0.5 x 0.4 = 0.2. The song keeps its default volume,
    // so its gain is the group's alone, 0.7.
    EXPECT_FLOAT_EQ(shot->gain(), 0.5f * c.effects) << c.sound << c.music << c.effectsVolume << c.musicVolume;
    EXPECT_FLOAT_EQ(song->gain(), c.musicGain) << c.sound << c.music << c.effectsVolume << c.musicVolume;
    const int changes = backend.changes;
    applyAudio(e);
    EXPECT_EQ(backend.changes, changes) << "nothing changed, nothing to apply again";
    e.prefs().setInt(keys::Music, c.music ? 0 : 1);
    applyAudio(e);
    // Flipping the music switch changes the group's gain only when its volume is above zero, since
    // 0 times either switch is 0. Each case here has a music volume above zero, so one more change
    // is expected.
    EXPECT_EQ(backend.changes, changes + (c.musicVolume > 0 ? 1 : 0));
    // The backend is declared after the engine and so is destroyed before it; detaching it keeps
    // the engine from holding a pointer to a dead object.
    e.setAudioBackend(nullptr);
  }
}

TEST(Settings, TheFrameCapGivesTheLeastTimeBetweenFrames) {
  engine::MemoryPreferences prefs;
  engine::Log log;
  EXPECT_EQ(frameSeconds(prefs, log), 0.0) << "unlimited by default";
  // Caps 0 and 1 stand for 30 and 60 frames a second, and 2 for no limit, given as zero seconds.
  // The stored 7 is out of range and ends up unlimited as well.
  for (auto [cap, seconds] : {std::pair{0, 1.0 / 30.0}, {1, 1.0 / 60.0}, {2, 0.0}, {7, 0.0}}) {
    prefs.setInt(FrameCap.key, cap);
    EXPECT_DOUBLE_EQ(frameSeconds(prefs, log), seconds) << cap;
  }
}

TEST(Settings, WritesAreClampedAndTheKeysAreTheGamesOwn) {
  engine::MemoryPreferences prefs;
  // write answers the value it kept, not the one it was given, so the caller can see that 140
  // became 100.
  EXPECT_EQ(write(prefs, EffectsVolume, 140), 100);
  EXPECT_EQ(write(prefs, EffectsVolume, 35), 35);
  EXPECT_EQ(prefs.getInt(EffectsVolume.key), 35);

  std::set<std::string> game{keys::FirstPlay, keys::Sound,       keys::Music,     keys::Cash,
                             keys::EquipeGun, keys::CurrentGun,  keys::LevelComp, keys::Level,
                             keys::LevelNum,  keys::LevelNumber, keys::GameStart};
  std::set<std::string> seen;
  for (const auto& s : kAll) {
    EXPECT_FALSE(game.contains(s.key)) << s.key;
    EXPECT_NE(std::string(s.key).rfind("BuyGun_", 0), 0u) << s.key;
    // insert reports false for a key already in the set, which is how two settings with one key
    // are found.
    EXPECT_TRUE(seen.insert(s.key).second) << "two settings share " << s.key;
    // A default outside its own range would contradict the clamping that read and write apply.
    EXPECT_LE(s.min, s.fallback) << s.key;
    EXPECT_LE(s.fallback, s.max) << s.key;
  }
}

}  // namespace
}  // namespace wildpath::settings
