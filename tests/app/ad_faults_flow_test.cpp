// The real game's flow under a faulty ad network: no fill, failing loads, events and results in
// bursts, videos that never end until the player closes them. The flow never stalls, no
// full-screen ad ever covers another, and a repeated result never pays twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/driver.h"
#include "app/tools/hunter_bot.h"
#include "mission/game_manager.h"
#include "mission/ui_controller.h"
#include "platform/engine/script.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"
#include "state/prefs_keys.h"

namespace {

namespace keys = wildpath::keys;

class Game {
 public:
  // Each game has its own engine, so no flag of an earlier case's level reaches it.
  Game() : e(d.engine()), net(e.service<kit::AdNetwork>()), video(e.service<kit::VideoAds>()) {}

  // One frame, as a player sees it: a full-screen ad up for closeAfter frames is closed or
  // skipped (-1: left up).
  void frame(int closeAfter = -1) {
    if (bot)
      for (const engine::Touch& t : bot->touches()) d.queueTouch(t);
    d.stepFrames(1);
    EXPECT_FALSE(net.showingInterstitial() && video.showingVideo())
        << "two full-screen ads at frame " << e.time().frameCount;
    adUpFor = net.showingInterstitial() || video.showingVideo() ? adUpFor + 1 : 0;
    if (closeAfter >= 0 && adUpFor > closeAfter) {
      net.close();
      video.skip();
    }
  }
  // Frames until done() holds; false after `seconds` of unscaled time.
  bool until(const std::function<bool()>& done, double seconds, int closeAfter = -1) {
    for (int f = 0; f < seconds * d.fps(); ++f) {
      if (done()) return true;
      frame(closeAfter);
    }
    return done();
  }
  void press(const std::string& path) {
    wildpath::DriverReply r = d.execute("press " + path);
    ASSERT_TRUE(r.ok) << path << ": " << r.text;
  }
  wildpath::gameManager* mission() {
    engine::SceneObject* o = e.find("GameManager");
    return o ? o->getComponent<wildpath::gameManager>() : nullptr;
  }
  bool active(const std::string& path) {
    engine::SceneObject* o = e.findPath(path);
    return o && o->activeInHierarchy();
  }
  bool in(const char* scene) { return e.activeSceneName() == scene; }

  wildpath::Driver d;
  engine::Engine& e;
  kit::AdNetwork& net;
  kit::VideoAds& video;
  std::unique_ptr<wildpath::HunterBot> bot;
  int adUpFor = 0;
};

TEST(AdFaultsFlowTest, PauseAndEndPanelsWorkWhileAVideoNeverEnds) {
  struct Case {
    const char* what;
    std::function<void(Game&)> end;
    const char* panel;
    const char* leave;
  } cases[] = {
      {"win", [](Game& g) { g.mission()->DeathCount(g.mission()->totalTargets); }, "MissionCompletePanel", "Next"},
      {"loss", [](Game& g) { g.mission()->gameTime = 0.01f; }, "GameOverPanel", "MainMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.video.videoLength = 0.0f;  // only the player ends a video
    g.e.prefs().setInt(keys::LevelNumber, 1);
    ASSERT_TRUE(g.d.execute("load GamePlayAnimals").ok);
    g.press("Canvas/HUD/Objective/Start");
    g.until([] { return false; }, 0.5);

    g.press("Canvas/HUD/GameUI/PauseButton");
    g.until([] { return false; }, 10.0);
    ASSERT_TRUE(g.video.showingVideo());
    EXPECT_TRUE(g.active("Canvas/HUD/PausePanel"));
    EXPECT_EQ(g.e.time().timeScale, 0.0f);
    g.video.skip();
    g.frame();
    g.press("Canvas/HUD/PausePanel/Resume");
    g.frame();
    EXPECT_EQ(g.e.time().timeScale, 1.0f);

    // The end sequence runs its waits, freezes the game and shows a video that stays up.
    c.end(g);
    ASSERT_TRUE(g.until([&] { return g.e.time().timeScale == 0.0f && g.video.showingVideo(); }, 5.0));
    g.until([] { return false; }, 10.0);
    EXPECT_TRUE(g.active(std::string("Canvas/HUD/") + c.panel));
    g.video.skip();
    g.frame();
    g.press(std::string("Canvas/HUD/") + c.panel + "/" + c.leave);
    EXPECT_TRUE(g.until([&] { return g.in("MainMenuLive"); }, 5.0));
  }
}

TEST(AdFaultsFlowTest, AHuntFromTheFirstSceneCompletesLevelOneWhateverTheNetworkDoes) {
  struct Case {
    const char* what;
    std::function<void(Game&)> fault;
    int closeAfter;
  } cases[] = {
      {"no fill", [](Game& g) { g.net.fill = false, g.video.fill = false; }, 0},
      {"failing loads, repeated events and results",
       [](Game& g) { g.net.loadErrorRate = 0.5f, g.net.duplicateEvents = 2, g.video.duplicateResults = 2; }, 30},
      {"videos that never end", [](Game& g) { g.video.videoLength = 0.0f; }, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    c.fault(g);
    ASSERT_TRUE(g.d.execute("load Splash").ok);
    ASSERT_TRUE(g.until([&] { return g.in("MainMenuLive"); }, 10.0, c.closeAfter));
    g.until([] { return false; }, 0.2, c.closeAfter);
    g.press("Canvas/MainMenu/Play");
    g.frame(c.closeAfter);
    g.press("Canvas/LevelSelection/Levels/Level1");
    ASSERT_TRUE(g.until([&] { return g.in("GamePlayAnimals"); }, 10.0, c.closeAfter));
    g.until([] { return false; }, 0.2, c.closeAfter);
    g.press("Canvas/HUD/Objective/Start");
    g.bot = std::make_unique<wildpath::HunterBot>(g.e);
    ASSERT_TRUE(
        g.until([&] { return g.mission()->isMissionCompleted && g.e.time().timeScale == 0.0f; }, 70.0, c.closeAfter));
    g.bot.reset();
    EXPECT_FALSE(wildpath::gameManager::gameOver(g.e));
    g.until([] { return false; }, 1.0, c.closeAfter);
    g.press("Canvas/HUD/MissionCompletePanel/Next");
    EXPECT_TRUE(g.until([&] { return g.in("MainMenuLive"); }, 5.0, c.closeAfter));
    EXPECT_EQ(g.e.prefs().getInt(keys::LevelComp), 3);
    EXPECT_GE(g.e.prefs().getInt(keys::Cash), 650);
  }
}

TEST(AdFaultsFlowTest, MenuVideoPaysOnceWhenTheServiceRepeatsItsResult) {
  Game g;
  g.video.duplicateResults = 3;
  ASSERT_TRUE(g.d.execute("load MainMenuLive").ok);
  g.frame();
  const int cash = g.e.prefs().getInt(keys::Cash);
  g.press("Canvas/MainMenu/VideoAd");
  ASSERT_TRUE(g.video.showingVideo());
  g.video.finish();
  g.until([] { return false; }, 1.0);
  EXPECT_EQ(g.e.prefs().getInt(keys::Cash), cash + 250);
}

}  // namespace
