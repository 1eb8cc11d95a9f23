/*
 * Drives the ads facade against the simulated ad network and video service, covering which
 * full-screen ad is shown, what closing one leads to, and which facade survives when a scene
 * brings its own. A test acts through the facade, steps frames so that the services' events reach
 * their handlers, then compares the recorded calls. Reading the record with takeCalls also empties
 * it, so tests drain it just before the step whose calls matter.
 */
#include "ads/ads_manager.h"

#include "ads_fixture.h"

namespace {

using adstest::AdsTest;
using wildpath::AdsManager;

TEST_F(AdsTest, FirstSceneStartsBothServicesWithItsIdsAndItsFacadeSurvives) {
  // Stops scaled time first, so the time scale of 1 expected below can only come from the first
  // scene's start-up.
  engine.setTimeScale(0.0f);
  ASSERT_TRUE(engine.loadSceneNow(0));
  EXPECT_TRUE(logged("adsinitialization, awake"));
  EXPECT_EQ(engine.time().timeScale, 1.0f);
  // The whole list is compared, so the order and the number of calls count: one initialize with
  // the scene's ids, then exactly two requests.
  EXPECT_EQ(net.takeCalls(),
            (std::vector<std::string>{"AdNetwork.initialize scene-banner scene-inter", "AdNetwork.requestInterstitial",
                                      "AdNetwork.requestInterstitial"}));
  EXPECT_EQ(video.takeCalls(), (std::vector<std::string>{"VideoAds.initialize scene-game"}));

  // The scene's own facade, with its configuration, is the one; no other was made.
  ASSERT_NE(AdsManager::_instance(engine), nullptr);
  EXPECT_EQ(AdsManager::_instance(engine)->nativeBannerIDSmall, "first-small");
  EXPECT_EQ(engine.findObjectsOfType<AdsManager>(true).size(), 1u);
  // The menu scene has no facade, so finding "first-small" afterwards means the first one lived
  // through the scene change.
  load(1);
  ASSERT_EQ(AdsManager::Instance(engine), AdsManager::_instance(engine));
  EXPECT_EQ(ads().nativeBannerIDSmall, "first-small");
}

TEST_F(AdsTest, PauseShowsTheRewardedVideoOrElseTheInterstitialOrElseNothing) {
  struct Case {
    const char* name;
    bool videoFill, interstitialFill;
    bool expectVideo, expectInterstitial;
  };
  const Case cases[] = {
      {"video ready", true, true, true, false},
      {"only an interstitial", false, true, false, true},
      {"neither", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case keeps an ad still on screen, or a fill switch turned off, from
    // reaching the next case.
    adstest::AdsWorld run;
    run.boot();
    run.load(2);  // in a level
    // boot() asserts that both services have an ad ready, so fill can only be turned off after it.
    run.video.fill = c.videoFill;
    run.net.fill = c.interstitialFill;
    run.ads().ShowVideoAddOrInterstitial();
    EXPECT_EQ(run.video.showingVideo(), c.expectVideo);
    EXPECT_EQ(run.net.showingInterstitial(), c.expectInterstitial);
    if (c.expectVideo) {
      // It asked about the default placement and showed "rewardedVideo".
      auto calls = run.video.takeCalls();
      EXPECT_EQ(calls, (std::vector<std::string>{"VideoAds.isReady true", "VideoAds.show rewardedVideo"}));
      EXPECT_EQ(run.video.showingPlacement(), "rewardedVideo");
      EXPECT_FALSE(run.video.showingRewarded());  // it pays nothing, so it promises nothing
      // The result changes nothing: no interstitial, no request, no scene change.
      run.video.finish();
      // Drops the calls made so far, so the emptiness check covers just the two frames in which
      // the result is delivered.
      run.net.takeCalls();
      run.frames(2);
      EXPECT_FALSE(run.net.showingInterstitial());
      EXPECT_TRUE(run.net.takeCalls().empty());
      EXPECT_EQ(run.engine.activeSceneIndex(), 2);
    }
  }
}

TEST_F(AdsTest, ClosingAnInterstitialHandsOverOnlyFromBuildIndexZeroAndAlwaysRequestsAnother) {
  struct Case {
    int scene;
    int sceneAfterClose;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.scene);
    adstest::AdsWorld run;
    run.boot();
    // boot() leaves build index 0 active; loading it again would bring in a second facade.
    if (c.scene != 0) run.load(c.scene);
    run.ads().ShowInterstitial();
    ASSERT_TRUE(run.net.showingInterstitial());
    run.net.close();
    // The close is handled in a later frame, so draining here discards the calls of the show and
    // keeps the request that follows.
    run.net.takeCalls();
    run.frames(2);
    EXPECT_EQ(run.engine.activeSceneIndex(), c.sceneAfterClose);
    EXPECT_TRUE(run.contains(run.net.takeCalls(), "AdNetwork.requestInterstitial"));
  }
}

TEST_F(AdsTest, ShowInterstitialRightAfterACloseWaitsForTheNewOneAndNeverRequests) {
  boot();
  load(1);
  ads().ShowInterstitial();
  net.close();
  frames(2);  // the close handler requests the next one
  net.takeCalls();
  ads().ShowInterstitial();
  EXPECT_FALSE(net.showingInterstitial());
  // A lone readiness query proves that the show neither displayed anything nor started a load
  // beside the one already under way.
  EXPECT_EQ(net.takeCalls(), (std::vector<std::string>{"AdNetwork.isInterstitialReady false"}));
  // Gives the pending load up to 60 frames, one second at kFrame. The queries in the loop add to
  // the record, which is not compared again here.
  for (int i = 0; i < 60 && !net.isInterstitialReady(); ++i) frames(1);
  ads().ShowInterstitial();
  EXPECT_TRUE(net.showingInterstitial());
}

TEST_F(AdsTest, ALaterSceneFacadeDestroysItselfAndTheFirstKeepsThePluginHandlers) {
  boot();
  AdsManager* first = AdsManager::_instance(engine);
  load(2);  // carries a facade of its own
  frames(1);
  EXPECT_EQ(AdsManager::_instance(engine), first);
  auto all = engine.findObjectsOfType<AdsManager>(true);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], first);

  ads().ShownativeaddsmallTopCentre();
  ASSERT_EQ(net.overlays().size(), 1u);
  // The level's own facade is configured with "newcomer-small", so this unit id tells which of the
  // two served the call.
  EXPECT_EQ(net.overlays()[0].unitId, "first-small");

  // The interstitial cycle still runs through the first facade.
  ads().ShowInterstitial();
  net.close();
  net.takeCalls();
  frames(2);
  EXPECT_TRUE(contains(net.takeCalls(), "AdNetwork.requestInterstitial"));
}

TEST_F(AdsTest, SceneLoadedOnItsOwnGetsAFacadeThatStartsTheServices) {
  load(1);  // no first scene, no facade
  AdsManager* made = AdsManager::Instance(engine);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(AdsManager::Instance(engine), made);
  // No frame runs between Instance() and these checks, so making the facade must itself start both
  // services and the first load.
  EXPECT_TRUE(net.initialized());
  EXPECT_TRUE(video.isInitialized());
  EXPECT_TRUE(net.interstitialLoading());
  load(2);  // the level's own facade gives way to it
  frames(1);
  EXPECT_EQ(AdsManager::Instance(engine), made);
  EXPECT_EQ(engine.findObjectsOfType<AdsManager>(true).size(), 1u);

  // Its handlers are registered: the interstitial cycle works.
  for (int i = 0; i < 60 && !net.isInterstitialReady(); ++i) frames(1);
  made->ShowInterstitial();
  ASSERT_TRUE(net.showingInterstitial());
  net.close();
  net.takeCalls();
  frames(2);
  EXPECT_TRUE(contains(net.takeCalls(), "AdNetwork.requestInterstitial"));
}

TEST(AdsLifetimeTest, EachEngineHasItsOwnInstance) {
  engine::Engine a, b;
  // Neither engine has loaded a scene, so both facades are made on demand; one pointer shared by
  // the process would give b the facade of a.
  AdsManager* inA = AdsManager::Instance(a);
  AdsManager* inB = AdsManager::Instance(b);
  EXPECT_NE(inA, inB);
  EXPECT_EQ(&inB->engine(), &b);
}

TEST_F(AdsTest, VideoResultArrivingAfterTheFacadeIsGoneIsDropped) {
  boot();
  ads().ShowVideoAddOrInterstitial();
  ASSERT_TRUE(video.showingVideo());
  engine.destroy(&AdsManager::_instance(engine)->object());
  frames(1);
  // Reads _instance because Instance() would make a new facade on the spot and hide that the old
  // one is gone.
  EXPECT_EQ(AdsManager::_instance(engine), nullptr);
  video.finish();
  frames(2);  // the callback must not reach the freed facade
  SUCCEED();
}

TEST_F(AdsTest, NativeBannerEventsAreLogged) {
  boot();
  ads().ShownativeaddsmallTopCentre();
  frames(1);
  EXPECT_TRUE(logged("NativeBanner event: onAdLoaded message: nativesmalltopcentre"));
}

}  // namespace
