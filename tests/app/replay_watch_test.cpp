// Watching a hunt again: the recording kept from a level's start plays in an engine of its own to
// the very state the game reached, the player's store untouched, at the speed the viewer picks.
#include "app/replay_watch.h"

#include <gtest/gtest.h>

#include "app/driver.h"
#include "app/hunter_bot.h"
#include "app/replay_digest.h"
#include "app/replay_recorder.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"

namespace {

using wildpath::ReplayWatch;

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

}  // namespace
