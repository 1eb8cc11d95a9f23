/*
 * Compares the facade's banner shows and removals with tables of expected size, position, ad unit
 * and instance name. Operations are called by name, and the result is read from the network's list
 * of overlays. An instance name holds one banner of its kind, so a second show under the same name
 * replaces the first, which is why checks follow each show directly. The last tests go through the
 * AdShow and demoTest components instead, to see that their calls and scene changes arrive.
 */
#include <set>

#include "ads/ad_show.h"
#include "ads/demo_test.h"
#include "ads_fixture.h"

namespace {

using adstest::AdsTest;
using kit::AdPosition;
using wildpath::AdsManager;

// Finds the banner by name and kind, or returns nullptr when none is up. The pointer leads into
// the network's list, so use it before the next show or removal changes that list.
const kit::AdOverlay* onScreen(const kit::AdNetwork& net, const std::string& instance, bool native) {
  for (const auto& o : net.overlays())
    if (o.instance == instance && o.native == native) return &o;
  return nullptr;
}

// A set makes comparisons independent of the order of the shows. It holds names alone, so a
// standard and a native banner of one name would count once; the names in these tables do not
// overlap that way.
std::set<std::string> instancesOnScreen(const kit::AdNetwork& net) {
  std::set<std::string> out;
  for (const auto& o : net.overlays()) out.insert(o.instance);
  return out;
}

// What one show operation must leave on screen. The operation is a string, so renaming a facade
// method without its row fails when the test runs, not when it compiles.
struct Placement {
  const char* op;
  int width, height;
  AdPosition position;
  const char* unit;  // the facade field's value in the first scene (see the fixture)
  const char* instance;
};

// The first scene sets nativeBannerIDSmall and nativeBannerIDLarge; the other two keep their defaults.
const Placement kNatives[] = {
    {"nativeadd", 280, 250, AdPosition::BottomCenter, "first-large", "defaultNativeBanner"},
    {"ShowNativeAdatTopcenterLarge", 360, 100, AdPosition::TopCenter, "first-large", "defaultNativeBanner"},
    {"ShownativeaddLargeTopLeft", 280, 250, AdPosition::TopLeft, "wildpath-offline-native-large-2",
     "nativelargetopleft"},
    {"ShownativeaddLargeTopRight", 280, 250, AdPosition::TopRight, "first-large", "nativelargetopright"},
    {"ShownativeaddLargeBottomLeft", 280, 250, AdPosition::BottomLeft, "first-large", "nativelargebottomleft"},
    {"ShownativeaddLargeBottomRight", 280, 250, AdPosition::BottomRight, "first-large", "nativelargebottomright"},
    {"ShownativeaddLargeMiddleLeft", 280, 250, AdPosition::MiddleLeft, "first-large", "nativelargemiddleleft"},
    {"ShownativeaddLargeMiddleRight", 280, 250, AdPosition::MiddleRight, "first-large", "nativelargemiddleright"},
    {"ShownativeaddmediumBottomLeft", 360, 132, AdPosition::BottomLeft, "wildpath-offline-native-medium",
     "nativemedium"},
    {"ShownativeaddsmallTopLeft", 280, 80, AdPosition::TopLeft, "first-small", "nativesmalltopleft"},
    {"ShownativeaddsmallTopCentre", 280, 80, AdPosition::TopCenter, "first-small", "nativesmalltopcentre"},
    {"ShownativeaddsmallTopRight", 280, 80, AdPosition::TopRight, "first-small", "nativesmalltopright"},
    {"ShownativeaddsmallBottomLeft", 280, 80, AdPosition::BottomLeft, "first-small", "nativesmallbuttomleft"},
    {"ShownativeaddsmallBottomCentre", 280, 80, AdPosition::BottomCenter, "first-small", "nativesmallbuttomcentre"},
    {"ShownativeaddsmallBottomRight", 280, 80, AdPosition::BottomRight, "first-small", "nativesmallbottomright"},
};

TEST_F(AdsTest, EveryCataloguePlacementShowsItsBannerByName) {
  boot();
  const Placement banners[] = {
      {"ShowBannerAtBottom", 320, 50, AdPosition::BottomCenter, "scene-banner", "defaultBanner"},
      {"ShowBannerAtTop", 320, 50, AdPosition::TopCenter, "scene-banner", "defaultBanner"},
      {"ShowSmartBannerAtBottom", -1, 90, AdPosition::BottomCenter, "scene-banner", "defaultBanner"},
      {"ShowSmartBannerAtTop", -1, 90, AdPosition::TopCenter, "scene-banner", "defaultBanner"},
  };
  // A failed ASSERT returns from this lambda only, so the remaining rows are still checked.
  auto check = [&](const Placement& p, bool native) {
    SCOPED_TRACE(p.op);
    ASSERT_TRUE(engine::callOperation(ads(), p.op));  // by name, as a control calls it
    // Must be looked up before the next row runs. The four standard rows share "defaultBanner", so
    // once they are done only the last is left, at TopCenter with height 90.
    const kit::AdOverlay* o = onScreen(net, p.instance, native);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->size.width, p.width);
    EXPECT_EQ(o->size.height, p.height);
    EXPECT_EQ(o->position, p.position);
    EXPECT_EQ(o->marginY, 0);
    EXPECT_EQ(o->unitId, p.unit);
  };
  for (const Placement& p : banners) check(p, false);
  for (const Placement& p : kNatives) check(p, true);
  // Shared names address one banner each: the standard one and 14 natives (two shows share one).
  EXPECT_EQ(net.overlays().size(), 15u);
}

TEST_F(AdsTest, SharedInstanceNamesAddressTheSameBanner) {
  boot();
  ads().nativeadd();
  ads().ShowNativeAdatTopcenterLarge();
  ASSERT_EQ(net.overlays().size(), 1u);
  // nativeadd is 280 wide and ShowNativeAdatTopcenterLarge 360, so 360 shows that the later call
  // replaced the earlier one.
  EXPECT_EQ(net.overlays()[0].size.width, 360);

  ads().ShowBannerAtBottom();
  ads().ShowBannerAtTop();
  ASSERT_EQ(net.overlays().size(), 2u);
  EXPECT_EQ(onScreen(net, "defaultBanner", false)->position, AdPosition::TopCenter);
  ads().HideBanner();
  EXPECT_EQ(instancesOnScreen(net), (std::set<std::string>{"defaultNativeBanner"}));
}

TEST_F(AdsTest, EachRemovalTakesDownItsOwnBannerAndNothingElse) {
  struct Case {
    const char* op;
    // Spelled exactly as the shows register them, "nativesmallbuttomleft" beside
    // "nativesmallbottomright". Two rows expect "nativesmallbuttomcentre" because two operations
    // take down that banner.
    std::set<std::string> removed;
  };
  // The last four have always named instances no show uses; they take down the banner their name
  // describes (and the name they have always used, which nothing shows).
  const Case cases[] = {
      {"DestroyNativeLargeTopLeft", {"nativelargetopleft"}},
      {"DestroyNativeLargeTopRight", {"nativelargetopright"}},
      {"DestroyNativeLargeBottomLeft", {"nativelargebottomleft"}},
      {"DestroyNativeLargeBottomRight", {"nativelargebottomright"}},
      {"Nativeamediumdestroy", {"nativemedium"}},
      {"DestroyNativeSmallTopLeft", {"nativesmalltopleft"}},
      {"DestroyNativeSmallTopCentre", {"nativesmalltopcentre"}},
      {"DestroyNativeSmallTopRight", {"nativesmalltopright"}},
      {"DestroyNativeSmallBottomRight", {"nativesmallbottomright"}},
      {"DestroyNativeSmallBottomLeft", {"nativesmallbuttomleft"}},
      {"DestroyNativeSmallBottomCentre", {"nativesmallbuttomcentre"}},
      {"NativeaSmallcenterdestroy", {"nativesmallbuttomcentre"}},
      {"nativeadddestroy", {"defaultNativeBanner"}},
  };
  boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Shows the whole native catalogue again, which brings back what the previous round removed.
    // Names are reused, so the banners do not pile up from round to round.
    for (const Placement& p : kNatives) engine::callOperation(ads(), p.op);
    ads().ShowBannerAtBottom();
    std::set<std::string> before = instancesOnScreen(net);
    ASSERT_TRUE(engine::callOperation(ads(), c.op));
    std::set<std::string> after = instancesOnScreen(net), gone;
    // Takes the difference instead of looking for one name, so a removal that takes too much fails
    // as well. For DestroyNativeLargeTopLeft, 15 names before and 14 after leave just
    // "nativelargetopleft".
    for (const auto& name : before)
      if (!after.count(name)) gone.insert(name);
    EXPECT_EQ(gone, c.removed);
    EXPECT_NE(onScreen(net, "defaultBanner", false), nullptr) << "natives only";
  }
}

TEST_F(AdsTest, ControlForwardersReachTheFacade) {
  boot();
  // The menu has no facade, so the components below have to reach the one that survived from the
  // first scene.
  load(1);
  auto* o = engine.createObject("Controls");
  auto* show = o->addComponent<wildpath::AdShow>();
  auto* demo = o->addComponent<wildpath::demoTest>();

  show->ShowBanner();
  show->Shownative();
  demo->NativeSmall();
  EXPECT_EQ(onScreen(net, "defaultBanner", false)->position, AdPosition::BottomCenter);
  EXPECT_EQ(instancesOnScreen(net),
            (std::set<std::string>{"defaultBanner", "defaultNativeBanner", "nativesmalltopleft"}));
  show->HideBanner();
  EXPECT_EQ(onScreen(net, "defaultBanner", false), nullptr);
  demo->NativeLarge();
  // Two facade shows use this name. Height 250 belongs to nativeadd; ShowNativeAdatTopcenterLarge
  // would leave 100.
  EXPECT_EQ(onScreen(net, "defaultNativeBanner", true)->size.height, 250);

  show->ShowInterstitial();
  EXPECT_TRUE(net.showingInterstitial());
  net.close();
  // The request that follows a close comes with a later frame, so after this drain the single
  // request below is LoadInterstitial's own.
  net.takeCalls();
  show->LoadInterstitial();
  EXPECT_EQ(net.takeCalls(), (std::vector<std::string>{"AdNetwork.requestInterstitial"}));
  // Lets the close be handled before the video is asked for.
  frames(2);
  video.takeCalls();
  show->ShowVideo();
  // No placement is passed, unlike the facade's ShowVideoAddOrInterstitial, which names
  // "rewardedVideo"; the service then falls back to "video".
  EXPECT_EQ(video.takeCalls(), (std::vector<std::string>{"VideoAds.isReady true", "VideoAds.show"}));
  EXPECT_EQ(video.showingPlacement(), "video");
}

TEST_F(AdsTest, ShowNextLevelLoadsTheFollowingBuildIndexAndSplashAlwaysBuildIndexZero) {
  boot();
  load(2);
  auto* show = engine.createObject("Controls")->addComponent<wildpath::AdShow>();
  show->ShowNextLevel();
  frames(1);
  EXPECT_EQ(engine.activeSceneIndex(), 3);

  // The earlier Controls object went away with the level scene, so its AdShow pointer must not be
  // used again.
  show = engine.createObject("Controls")->addComponent<wildpath::AdShow>();
  // Kept to compare by address later, since the reloaded first scene creates a facade of its own.
  AdsManager* first = AdsManager::_instance(engine);
  show->Splash();
  frames(2);  // the load, then the first scene's own copy of the facade goes
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  EXPECT_EQ(engine.findObjectsOfType<AdsManager>(true), (std::vector<AdsManager*>{first}));
}

}  // namespace
