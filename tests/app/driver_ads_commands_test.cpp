/*
 * Sends the driver's "ads" commands as text and checks both the reply line, which starts with "ok"
 * or "err", and the effect on the two ad services. The services are also called directly to set up
 * what a command should report or end.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/driver.h"
#include "platform/engine/script.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"

namespace {

using wildpath::Driver;

class DriverAdsTest : public ::testing::Test {
 protected:
  DriverAdsTest() : driver(options()) {}
  // Static because the constructor calls it before any member exists.
  static wildpath::DriveOptions options() {
    wildpath::DriveOptions o;
    o.registerContent = false;
    return o;
  }
  std::string run(const std::string& line) { return driver.execute(line).line(); }

  // Must stay declared before net and video, which are bound from its engine in declaration order.
  Driver driver;
  kit::AdNetwork& net = driver.engine().service<kit::AdNetwork>();
  kit::VideoAds& video = driver.engine().service<kit::VideoAds>();
};

TEST_F(DriverAdsTest, ShowingListsTheFullScreenAdAndEveryBanner) {
  net.initialize("b", "i");
  EXPECT_EQ(run("ads showing"), "ok {\"fullScreen\":null,\"banners\":[]}");
  net.showNativeBanner({280, 80}, kit::AdPosition::TopCenter, 0, "small", "nativesmalltopcentre");
  net.requestInterstitial();
  // Gives the requested interstitial time to load, so that the show below has an ad to put up.
  run("step 40");
  net.showInterstitial();
  EXPECT_EQ(
      run("ads showing"),
      "ok {\"fullScreen\":{\"kind\":\"interstitial\"},\"banners\":[{\"instance\":\"nativesmalltopcentre\","
      "\"native\":true,\"width\":280,\"height\":80,\"position\":\"TopCenter\",\"marginY\":0,\"unit\":\"small\"}]}");
  EXPECT_EQ(run("ads close"), "ok");
  EXPECT_FALSE(net.showingInterstitial());
  // Nothing is on screen any more, so closing again is an error, not a silent success.
  EXPECT_EQ(run("ads close").substr(0, 3), "err");
}

TEST_F(DriverAdsTest, FinishAndSkipEndTheShowingVideo) {
  video.initialize("g");
  run("step 40");
  std::vector<kit::ShowResult> got;
  for (const char* cmd : {"ads finish", "ads skip"}) {
    SCOPED_TRACE(cmd);
    // Repeated in each round, since the video just ended has to be followed by a newly loaded one.
    run("step 40");
    video.show("rewardedVideo", {[&got](kit::ShowResult r) { got.push_back(r); }});
    EXPECT_EQ(run("ads showing"),
              "ok {\"fullScreen\":{\"kind\":\"video\",\"placement\":\"rewardedVideo\"},\"banners\":[]}");
    EXPECT_EQ(run(cmd), "ok");
    // Lets the result reach the callback before the order of results is compared.
    run("step 1");
  }
  EXPECT_EQ(got, (std::vector<kit::ShowResult>{kit::ShowResult::Finished, kit::ShowResult::Skipped}));
  EXPECT_EQ(run("ads finish").substr(0, 3), "err");
}

TEST_F(DriverAdsTest, FillSwitchesEachServiceAndCallsComeInOrderOnce) {
  EXPECT_EQ(run("ads fill video off"), "ok");
  EXPECT_FALSE(video.fill);
  EXPECT_TRUE(net.fill);
  EXPECT_EQ(run("ads fill interstitial off"), "ok");
  EXPECT_FALSE(net.fill);
  EXPECT_EQ(run("ads fill interstitial on"), "ok");
  EXPECT_TRUE(net.fill);
  // In turn: an unknown service, a bad switch value, no value, no subcommand and an unknown
  // subcommand.
  for (const char* bad : {"ads fill banner on", "ads fill video maybe", "ads fill video", "ads", "ads dance"})
    EXPECT_EQ(run(bad).substr(0, 3), "err") << bad;

  net.initialize("b", "i");
  video.initialize("g");
  net.requestInterstitial();
  // Calls to both services come back as one list in the order they were made; reading it empties
  // it, so the second reply is [].
  EXPECT_EQ(run("ads calls"),
            "ok [\"AdNetwork.initialize b i\",\"VideoAds.initialize g\",\"AdNetwork.requestInterstitial\"]");
  EXPECT_EQ(run("ads calls"), "ok []");
}

}  // namespace
