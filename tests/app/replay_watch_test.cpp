// Watching a hunt again: the recording kept from a level's start plays in an engine of its own to
// the very state the game reached, the player's store untouched, at the speed the viewer picks.
#include "app/replay_watch.h"

#include <gtest/gtest.h>

#include <set>

#include "app/driver.h"
#include "app/replay_digest.h"
#include "app/replay_recorder.h"
#include "app/tools/hunter_bot.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"
#include "state/prefs_keys.h"
#include "state/settings.h"

namespace {

using wildpath::ReplayWatch;

// What an engine's sound backend is told: each one-shot and each source that starts, with its frame
// and the gain it is heard at, and which sources it knows of that have not gone yet.
struct Earshot : engine::AudioBackend {
  struct Heard {
    uint64_t frame;
    std::string clip;
    float gain;
  };
  std::vector<Heard> heard;
  std::set<const engine::AudioSource*> live;
  int calls = 0;

  void sourceChanged(const engine::AudioSource& s) override {
    ++calls;
    live.insert(&s);
    if (s.isPlaying() && s.time() == 0.0f) heard.push_back({s.engine().time().frameCount, s.clipName(), s.gain()});
  }
  void oneShot(const engine::AudioSource* s, const engine::AudioClip& clip, float volume, engine::Vec3) override {
    ++calls;
    heard.push_back({s->engine().time().frameCount, clip.name, volume});
  }
  void sourceRemoved(const engine::AudioSource& s) override {
    ++calls;
    live.erase(&s);
  }
  void mixChanged() override { ++calls; }

  /// The frames and clips heard after `frame`.
  std::vector<std::pair<uint64_t, std::string>> after(uint64_t frame) const {
    std::vector<std::pair<uint64_t, std::string>> out;
    for (const Heard& h : heard)
      if (h.frame > frame) out.emplace_back(h.frame, h.clip);
    return out;
  }
  int playing() const {
    int n = 0;
    for (const engine::AudioSource* s : live) n += s->isPlaying() ? 1 : 0;
    return n;
  }
};

// Level 1 played by the bot to its end panels with frames as the window runs them: a scene that
// goes live in a frame starts its hunt's recording and then its starts. Ads are closed as they show.
struct WindowSession {
  wildpath::Driver driver;
  engine::Engine& e = driver.engine();
  wildpath::ReplayRecorder recorder{e, 1, driver.fps(), true, false};

  WindowSession() {
    driver.setFrameHook([this](engine::Engine& engine, float dt) {
      const engine::Scene* before = engine.activeScene();
      engine.step(dt);
      if (engine.activeScene() != before) {
        recorder.startHunt();
        engine.runStarts();
      }
      if (engine.service<kit::AdNetwork>().showingInterstitial()) engine.service<kit::AdNetwork>().close();
      if (engine.service<kit::VideoAds>().showingVideo()) engine.service<kit::VideoAds>().skip();
    });
  }
  void press(const std::string& path) {
    wildpath::DriverReply reply = driver.execute("press " + path);
    ASSERT_TRUE(reply.ok) << path << ": " << reply.text;
  }
  void runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) driver.stepFrames(1);
    ASSERT_TRUE(done());
  }
  void huntLevelOne() {
    driver.execute("load Splash");
    runUntil([&] { return e.activeSceneName() == "MainMenuLive"; });
    driver.stepFrames(10);
    press("Canvas/MainMenu/Play");
    driver.stepFrames(2);
    press("Canvas/LevelSelection/Levels/Level1");
    runUntil([&] { return e.activeSceneName() == "GamePlayAnimals"; });
    huntToTheEnd();
  }
  void huntToTheEnd() {
    driver.stepFrames(10);
    press("Canvas/HUD/Objective/Start");
    wildpath::HunterBot bot(e);
    engine::SceneObject* panel = e.findPath("Canvas/HUD/MissionCompletePanel");
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 20000 && !panel->activeInHierarchy(); ++i) {
      for (const engine::Touch& t : bot.touches()) driver.queueTouch(t);
      driver.stepFrames(1);
    }
    ASSERT_TRUE(panel->activeInHierarchy()) << "the bot did not win level 1";
    driver.stepFrames(120);  // the freeze behind the panel
  }
};

TEST(ReplayWatch, AHuntPlaysAgainFromItsLevelsStartToTheSameStateWithItsOwnStore) {
  WindowSession s;
  s.huntLevelOne();
  // Again: the second hunt starts where the first left the random numbers and the clock.
  const engine::Scene* first = s.e.activeScene();
  s.press("Canvas/HUD/MissionCompletePanel/Retry");
  s.runUntil([&] { return s.e.activeScene() != first; });
  s.huntToTheEnd();
  const std::map<std::string, int> store = s.e.prefs().all();
  const wildpath::Replay hunt = wildpath::readReplay(s.recorder.huntBytes());
  ASSERT_TRUE(hunt.start);
  ASSERT_FALSE(hunt.frames.empty());
  ASSERT_EQ(hunt.frames.front().actions.size(), 1u);
  EXPECT_EQ(hunt.frames.front().actions.front().name, "GamePlayAnimals");
  EXPECT_LT(hunt.store.at("Cash"), store.at("Cash")) << "the store is the one the level started with";

  ReplayWatch watch(hunt);
  while (!watch.finished()) watch.advance(1.0 / 60.0);
  EXPECT_EQ(watch.player().divergence(), "");
  EXPECT_EQ(watch.player().played(), hunt.frames.size());
  // Not only the digests agree: the random numbers and the clock stand where the game's do.
  EXPECT_EQ(watch.engine().random().state(), s.e.random().state());
  EXPECT_EQ(watch.engine().time().frameCount, s.e.time().frameCount);
  EXPECT_EQ(watch.engine().time().time, s.e.time().time);
  EXPECT_EQ(wildpath::digestDifference(wildpath::stateDigest(s.e), wildpath::stateDigest(watch.engine())), "");
  EXPECT_TRUE(watch.engine().findPath("Canvas/HUD/MissionCompletePanel")->activeInHierarchy());
  // The watch paid its reward into its own store; the player's was not touched.
  EXPECT_EQ(watch.engine().prefs().all(), store);
  EXPECT_EQ(s.e.prefs().all(), store);
}

// A session from the first scene on waits on the ad services (the splash hands over when its ad
// is closed): the watch's run as the game's did, only unseen.
TEST(ReplayWatch, ASessionFromTheFirstSceneWatchesToItsEnd) {
  wildpath::Driver driver;
  engine::Engine& e = driver.engine();
  wildpath::ReplayRecorder recorder(e, 1, driver.fps(), false);
  driver.execute("load Splash");
  for (int i = 0; i < 1800 && e.activeSceneName() != "MainMenuLive"; ++i) {
    driver.stepFrames(1);
    if (e.service<kit::AdNetwork>().showingInterstitial()) e.service<kit::AdNetwork>().close();
  }
  driver.stepFrames(10);
  ASSERT_TRUE(driver.execute("press Canvas/MainMenu/Play").ok);
  driver.stepFrames(30);
  ReplayWatch watch(wildpath::readReplay(recorder.bytes()), 8.0);
  while (!watch.finished()) watch.advance(1.0 / 60.0);
  EXPECT_EQ(watch.player().divergence(), "");
  EXPECT_TRUE(watch.engine().findPath("Canvas/LevelSelection")->activeInHierarchy());
}

TEST(ReplayWatch, SpeedSetsHowManyFramesAWatchedFramePlays) {
  WindowSession s;
  s.driver.execute("load MainMenuLive");
  s.driver.stepFrames(1);
  s.recorder.startHunt();
  s.driver.stepFrames(400);
  const wildpath::Replay menu = wildpath::readReplay(s.recorder.huntBytes());
  struct Case {
    double speed;
    int calls;
    size_t played;
  };
  const Case cases[] = {{1.0, 60, 60}, {2.0, 60, 120}, {0.5, 60, 30}, {0.25, 60, 15}, {8.0, 10, 80}};
  for (const Case& c : cases) {
    ReplayWatch watch(menu, c.speed);
    for (int i = 0; i < c.calls; ++i) watch.advance(1.0 / 60.0);
    EXPECT_EQ(watch.player().played(), c.played) << "at " << c.speed;
  }
  // A slow window catches up on a few frames, not on all it missed.
  ReplayWatch slow(menu);
  slow.advance(2.0);
  EXPECT_EQ(slow.player().played(), 16u);
}

TEST(ReplayWatch, FasterAndSlowerStepThroughTheSpeeds) {
  WindowSession s;
  s.driver.execute("load MainMenuLive");
  s.recorder.startHunt();
  s.driver.stepFrames(2);
  ReplayWatch watch(wildpath::readReplay(s.recorder.huntBytes()), 3.0);
  watch.faster();
  EXPECT_EQ(watch.speed(), 4.0);
  watch.faster(), watch.faster();
  EXPECT_EQ(watch.speed(), 8.0) << "the fastest stays";
  for (double expected : {4.0, 2.0, 1.0, 0.5, 0.25, 0.25}) {
    watch.slower();
    EXPECT_EQ(watch.speed(), expected);
  }
}

// The game's sound as its sources stand: their clips, states and play positions.
std::vector<std::tuple<std::string, bool, bool, float>> soundState(engine::Engine& e) {
  std::vector<std::tuple<std::string, bool, bool, float>> out;
  for (engine::AudioSource* s : e.findObjectsOfType<engine::AudioSource>(true))
    out.emplace_back(s->clipName(), s->isPlaying(), s->isPaused(), s->time());
  return out;
}

// The hunt watched again sounds as it did: every shot, call and start of a source in the frame it
// was heard in, at the player's gains; the watch's sources go with it; the game's sound is not
// touched meanwhile.
TEST(ReplayWatch, AWatchIsHeardAsTheHuntWasAtThePlayersGains) {
  Earshot gameEar;  // outlives the session's engine, which tells it of its sources going
  WindowSession s;
  s.e.setAudioBackend(&gameEar);
  s.huntLevelOne();
  const wildpath::Replay hunt = wildpath::readReplay(s.recorder.huntBytes());
  ASSERT_TRUE(hunt.start);
  // The watch's first frame opens the level, whose sources play as it opens: the game's did so in
  // the frame before the recording began. From the next frame on, every sound is the game's.
  const uint64_t from = hunt.start->frameCount;
  const auto recorded = gameEar.after(from);
  const auto shots = std::count_if(recorded.begin(), recorded.end(), [](const auto& h) { return h.second == "shot"; });
  ASSERT_GT(shots, 0) << "the bot fired";

  // The player turned the sound effects down since; the music as it was.
  s.e.prefs().setInt(wildpath::keys::Sound, 1);
  wildpath::settings::write(s.e.prefs(), wildpath::settings::EffectsVolume, 40);
  wildpath::settings::applyAudio(s.e);
  const auto before = soundState(s.e);
  const int gameCalls = gameEar.calls;
  {
    Earshot watchEar;
    {
      ReplayWatch watch(hunt);
      watch.engine().setAudioBackend(&watchEar);
      watch.hearAs(s.e);
      while (!watch.finished()) watch.advance(1.0 / 60.0);
      EXPECT_EQ(watch.player().divergence(), "");
      EXPECT_EQ(watchEar.after(from), recorded);
      for (const Earshot::Heard& h : watchEar.heard) {
        if (h.clip != "shot") continue;
        EXPECT_NEAR(h.gain, 0.4f, 1e-6f) << "at frame " << h.frame;
      }
      EXPECT_GT(watchEar.playing(), 0) << "the level's sounds play behind its end panel";
    }
    EXPECT_TRUE(watchEar.live.empty()) << "a source of the watch outlived it";
  }
  EXPECT_EQ(gameEar.calls, gameCalls) << "the game's backend heard from the watch";
  EXPECT_EQ(soundState(s.e), before);
}

// The watch follows the player's switches and volumes, not those its store was recorded with, and
// falls silent faster than 2×.
TEST(ReplayWatch, ItsGainsAreThePlayersUpToTwiceItsPaceAndSilentFaster) {
  WindowSession s;
  s.driver.execute("load MainMenuLive");
  s.recorder.startHunt();
  s.driver.stepFrames(2);
  const wildpath::Replay menu = wildpath::readReplay(s.recorder.huntBytes());
  struct Case {
    int sound, music, effectsVolume;
    double speed;
    float effects, musicGain;
  };
  for (const Case& c :
       {Case{1, 1, 100, 1.0, 1.0f, 1.0f}, Case{1, 0, 40, 0.25, 0.4f, 0.0f}, Case{0, 1, 100, 2.0, 0.0f, 1.0f},
        Case{1, 1, 100, 4.0, 0.0f, 0.0f}, Case{1, 1, 100, 8.0, 0.0f, 0.0f}}) {
    engine::Engine player;
    player.prefs().setInt(wildpath::keys::Sound, c.sound);
    player.prefs().setInt(wildpath::keys::Music, c.music);
    wildpath::settings::write(player.prefs(), wildpath::settings::EffectsVolume, c.effectsVolume);
    wildpath::settings::applyAudio(player);
    ReplayWatch watch(menu, c.speed);
    watch.hearAs(player);
    EXPECT_FLOAT_EQ(watch.engine().audioGain(engine::AudioGroup::Effects), c.effects) << "at " << c.speed;
    EXPECT_FLOAT_EQ(watch.engine().audioGain(engine::AudioGroup::Music), c.musicGain) << "at " << c.speed;
  }
}

}  // namespace
