/*
 * Drives the main menu through its commands, toggles, keys and ad results, and checks panels,
 * preferences, sounds, links and log lines. Each test prepares preferences or arrival flags, calls
 * load() so that the menu's start reads them, then acts and advances frames where a result needs
 * time. Sound counts are cumulative on the menu's own audio source, so each expected number
 * includes the earlier steps of the same test.
 */
#include <gtest/gtest.h>

#include "frontend/menu_fixture.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"
#include "state/prefs_keys.h"

namespace {

using wptest::MenuFixture;
namespace keys = wildpath::keys;

// rfind with position 0 can match only at the start of the line, which makes it a prefix test.
bool anyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) return true;
  return false;
}

/// Counts how often its object becomes active.
class EnableCounter : public engine::Component {
  WP_COMPONENT(EnableCounter)
 public:
  int enables = 0;
  // Counts activations rather than frames, so a dialog that is merely kept open adds nothing.
  void onEnable() override { ++enables; }
};

TEST_F(MenuFixture, FreshInstallWritesDefaultsAndShowsThem) {
  e.setTimeScale(0.0f);  // as a level's end screen leaves it
  load();
  EXPECT_EQ(pref(keys::Sound), 1);
  EXPECT_EQ(pref(keys::Music), 1);
  EXPECT_EQ(pref(keys::Cash), 500);
  EXPECT_EQ(pref(keys::FirstPlay), 1);
  EXPECT_EQ(e.time().timeScale, 1.0f);
  EXPECT_EQ(scene.cash->text, "500");
  EXPECT_TRUE(scene.sound->isOn);
  EXPECT_TRUE(scene.music->isOn);
  EXPECT_TRUE(scene.menuMusic->isPlaying());
  EXPECT_TRUE(scene.mainMenu->activeSelf());
  EXPECT_FALSE(scene.levelSelection->activeSelf());
  EXPECT_FALSE(scene.exitMenu->activeSelf());
  EXPECT_FALSE(scene.congo->enabled());
  EXPECT_EQ(scene.menu->placementID, "rewardedVideo");
  // The start must also ask for the native banner. Only the beginning of the recorded call is
  // compared, so its remaining arguments are left open.
  EXPECT_TRUE(
      anyStartsWith(e.service<kit::AdNetwork>().takeCalls(), "AdNetwork.showNativeBanner nativesmalltopcentre"));
}

TEST_F(MenuFixture, LaterStartLeavesStoredValuesAlone) {
  // Zero cash is the player's, not a missing key; "Sound" 2 is off like any value but 1.
  e.prefs().setInt(keys::FirstPlay, 1);
  e.prefs().setInt(keys::Cash, 0);
  e.prefs().setInt(keys::Sound, 2);
  e.prefs().setInt(keys::Music, 0);
  load();
  EXPECT_EQ(pref(keys::Cash), 0);
  EXPECT_EQ(pref(keys::Sound), 2);
  EXPECT_EQ(scene.cash->text, "0");
  EXPECT_FALSE(scene.sound->isOn);
  EXPECT_FALSE(scene.music->isOn);
  EXPECT_FALSE(scene.menuMusic->isPlaying());
  // Setting the toggles must not have gone through their bindings.
  EXPECT_EQ(pref(keys::Sound), 2);
  // Play and Settings would click and Next would swipe as well; with Sound at 2 all of them stay
  // silent.
  scene.menu->Play();
  scene.menu->Next();
  scene.menu->Settings();
  EXPECT_EQ(scene.menuOwn->oneShotCount(), 0);
}

TEST_F(MenuFixture, ArrivalFlagsChooseThePanels) {
  struct Case {
    const char* arrival;
    bool isNext, isUpgradeGun;
    bool mainMenu, store;
  };
  const Case cases[] = {
      {"Next", true, false, false, false},
      {"UpgradeGun", false, true, false, true},
      {"both set: Next wins", true, true, false, false},
      {"MainMenu", false, false, true, false},
  };
  // Each round loads the scene again, so the panels start from their built state and only the
  // flags differ.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrival);
    // The accessors return references to state that outlives the menu scene. The flags are set
    // before load() because the menu's start picks the panels from them.
    wildpath::UIController::isNext(e) = c.isNext;
    wildpath::UIController::isUpgradeGun(e) = c.isUpgradeGun;
    load();
    EXPECT_EQ(scene.mainMenu->activeSelf(), c.mainMenu);
    EXPECT_EQ(scene.store.panel->activeSelf(), c.store);
    EXPECT_FALSE(scene.levelSelection->activeSelf());
    EXPECT_FALSE(scene.settings->activeSelf());
    EXPECT_EQ(wildpath::UIController::isNext(e), c.isNext) << "the menu leaves the flags to the next HUD";
  }
}

TEST_F(MenuFixture, PanelCommandsShowTheirPanelsWithClicksAndInterstitials) {
  load();
  auto& ads = e.service<kit::AdNetwork>();
  // Drops the calls recorded during the load, so the checks below see only what the commands
  // cause.
  ads.takeCalls();
  scene.menu->Play();
  EXPECT_FALSE(scene.mainMenu->activeSelf());
  EXPECT_TRUE(scene.levelSelection->activeSelf());
  EXPECT_TRUE(scene.modeLevel1->activeSelf());
  // Play alone gives two one-shots. This count is the base for the checks that follow.
  EXPECT_EQ(scene.menuOwn->oneShotCount(), 2);
  EXPECT_EQ(scene.menuOwn->lastOneShot(), "click");

  scene.menu->BackToMode();
  EXPECT_FALSE(scene.levelSelection->activeSelf());
  EXPECT_TRUE(scene.mainMenu->activeSelf());
  EXPECT_EQ(scene.menuOwn->oneShotCount(), 2) << "BackToMode plays no click";
  EXPECT_TRUE(anyStartsWith(ads.takeCalls(), "AdNetwork.isInterstitialReady"));

  scene.menu->Settings();
  EXPECT_FALSE(scene.mainMenu->activeSelf());
  EXPECT_TRUE(scene.settings->activeSelf());
  EXPECT_TRUE(anyStartsWith(ads.takeCalls(), "AdNetwork.isInterstitialReady"));
  scene.menu->Back();
  EXPECT_TRUE(scene.mainMenu->activeSelf());
  EXPECT_FALSE(scene.settings->activeSelf());

  scene.menu->ShopStore();
  EXPECT_TRUE(scene.store.panel->activeSelf());
  EXPECT_TRUE(anyStartsWith(ads.takeCalls(), "AdNetwork.isInterstitialReady"));
  scene.menu->Back();
  EXPECT_FALSE(scene.store.panel->activeSelf());
  // Settings, Back, ShopStore and Back add four to the two from Play; BackToMode added none.
  EXPECT_EQ(scene.menuOwn->oneShotCount(), 6);

  // Hidden explicitly, so that the check below can pass only if Proceed shows the panel itself.
  scene.levelSelection->setActive(false);
  scene.menu->Proceed();
  EXPECT_TRUE(scene.levelSelection->activeSelf());
}

TEST_F(MenuFixture, ModeCardsPageWithinTheirEnds) {
  load();
  auto* own = scene.menuOwn;
  // Enabled by hand, so that both outcomes can be seen: Previous at the first card leaves it alone
  // and Next turns it off.
  scene.proceed->interactable = true;
  scene.menu->Previous();  // at card 0: only the swipe
  EXPECT_EQ(scene.menu->ModeIndex, 0);
  EXPECT_EQ(own->oneShotCount(), 1);
  EXPECT_EQ(own->lastOneShot(), "swipe");
  EXPECT_TRUE(scene.proceed->interactable);

  scene.menu->Next();
  EXPECT_EQ(scene.menu->ModeIndex, 1);
  // The count runs on: 1 from Previous at the end, then 2 for each Next that moves (3, then 5),
  // then 1 for the Next that cannot move, giving 6.
  EXPECT_EQ(own->oneShotCount(), 3);  // swipe and click
  EXPECT_FALSE(scene.proceed->interactable);
  EXPECT_TRUE(scene.cards[1]->activeSelf());
  EXPECT_FALSE(scene.cards[0]->activeSelf());

  scene.menu->Next();
  scene.menu->Next();  // at the last card: only the swipe
  EXPECT_EQ(scene.menu->ModeIndex, 2);
  EXPECT_EQ(own->oneShotCount(), 6);
  EXPECT_EQ(own->lastOneShot(), "swipe");
  EXPECT_TRUE(scene.cards[2]->activeSelf());

  scene.menu->Previous();
  // Card 1 again, but reached backwards: Previous leaves Proceed enabled, whereas Next arrived
  // here with it disabled.
  EXPECT_EQ(scene.menu->ModeIndex, 1);
  EXPECT_TRUE(scene.proceed->interactable);
  EXPECT_TRUE(scene.cards[1]->activeSelf());
  EXPECT_FALSE(scene.cards[2]->activeSelf());
}

TEST_F(MenuFixture, TogglesWriteTheSwitches) {
  load();
  auto* own = scene.menuOwn;
  // The toggles are children of the settings panel, which the scene builds inactive, so the panel
  // is opened before they are flipped.
  scene.settings->setActive(true);
  ASSERT_TRUE(scene.sound->flip());  // off: no click
  EXPECT_EQ(pref(keys::Sound), 0);
  EXPECT_EQ(own->oneShotCount(), 0);
  ASSERT_TRUE(scene.sound->flip());  // on again: the click still reads the old 0
  EXPECT_EQ(pref(keys::Sound), 1);
  EXPECT_EQ(own->oneShotCount(), 0);
  // Calls the handler without a flip: the stored value is already 1 when the click reads it, so
  // this time it sounds.
  scene.menu->SoundButton();  // on while on: clicks
  EXPECT_EQ(own->oneShotCount(), 1);

  ASSERT_TRUE(scene.music->flip());
  EXPECT_EQ(pref(keys::Music), 0);
  EXPECT_FALSE(scene.menuMusic->isPlaying());
  ASSERT_TRUE(scene.music->flip());
  EXPECT_EQ(pref(keys::Music), 1);
  EXPECT_TRUE(scene.menuMusic->isPlaying());
  EXPECT_EQ(own->oneShotCount(), 1) << "the music toggle never clicks";
}

TEST_F(MenuFixture, FinishedVideoPaysOnceAndShowsTheMessageForTwoSeconds) {
  load();
  // Hands the result straight to the menu, without the video service. The fresh install's 500 plus
  // the reward of 250 gives 750.
  scene.menu->HandleShowResult(kit::ShowResult::Finished);
  EXPECT_TRUE(logged("The ad was successfully shown."));
  EXPECT_EQ(pref(keys::Cash), 750);
  EXPECT_EQ(scene.cash->text, "750");
  EXPECT_FALSE(scene.videoButton->activeSelf());
  EXPECT_TRUE(scene.congo->enabled());
  EXPECT_EQ(scene.congo->text, "Congratulations!! you got 250 $");
  // 1.9 s is 114 frames and 0.2 s is 12 more, so the two checks lie at 1.9 s and 2.1 s, on either
  // side of the two-second limit.
  run(1.9f);
  EXPECT_TRUE(scene.congo->enabled());
  run(0.2f);
  EXPECT_FALSE(scene.congo->enabled());
}

TEST_F(MenuFixture, SkippedFailedAndUnknownResultsPayNothing) {
  load();
  scene.menu->HandleShowResult(kit::ShowResult::Skipped);
  scene.menu->HandleShowResult(kit::ShowResult::Failed);
  // A value outside the known results must neither pay nor hide the video button.
  scene.menu->HandleShowResult(7);
  run(0.1f);
  EXPECT_TRUE(logged("The ad was skipped before reaching the end."));
  EXPECT_TRUE(logged("The ad failed to be shown."));
  EXPECT_EQ(pref(keys::Cash), 500);
  EXPECT_TRUE(scene.videoButton->activeSelf());
  EXPECT_FALSE(scene.congo->enabled());
}

TEST_F(MenuFixture, VideoThatCannotBeShownReportsFailedThroughTheService) {
  load();
  // With fill off the service has no video to show, so the failure reaches the menu through the
  // service's own callback instead of a direct call.
  e.service<kit::VideoAds>().fill = false;
  scene.menu->BtnVideoClick();
  run(0.1f);
  EXPECT_TRUE(logged("The ad failed to be shown."));
  EXPECT_EQ(pref(keys::Cash), 500);
}

TEST_F(MenuFixture, VideoResultAfterTheMenuIsGoneIsDropped) {
  load();
  run(1.0f);  // the service has a video by now
  auto& videos = e.service<kit::VideoAds>();
  scene.menu->BtnVideoClick();
  ASSERT_TRUE(videos.showingVideo());
  // The scene change removes the menu while its video is still showing. Finishing the video
  // afterwards must not pay or touch the removed menu.
  ASSERT_TRUE(e.loadSceneNow("GamePlayAnimals"));
  videos.finish();
  run(0.1f);
  EXPECT_EQ(pref(keys::Cash), 500);
}

TEST_F(MenuFixture, BackKeyOpensTheDialogOncePerOpening) {
  load();
  // Added while the dialog is still hidden, so the count starts at 0 and the first opening makes
  // it 1.
  auto* counter = scene.exitMenu->addComponent<EnableCounter>();
  e.input().setKey(engine::Key::Escape, true);
  // The key stays down for 6 frames, yet the dialog may be activated only once.
  run(0.1f);
  EXPECT_TRUE(scene.exitMenu->activeSelf());
  EXPECT_TRUE(scene.menu->isExit);
  EXPECT_EQ(counter->enables, 1);
  // The key is released before the dialog closes, so that the next setKey counts as a new press.
  e.input().setKey(engine::Key::Escape, false);
  scene.menu->BtnExitYesNo("ENo");
  EXPECT_FALSE(scene.exitMenu->activeSelf());
  EXPECT_FALSE(scene.menu->isExit);
  e.input().setKey(engine::Key::Escape, true);
  run(0.1f);
  EXPECT_TRUE(scene.exitMenu->activeSelf());
  EXPECT_EQ(counter->enables, 2);
  EXPECT_FALSE(e.quitRequested());

  e.input().setKey(engine::Key::Home, true);  // quits with the dialog up
  // Exactly one frame, enough for the menu to see Home while the dialog is up.
  run(1.0f / 60.0f);
  EXPECT_TRUE(e.quitRequested());
}

TEST_F(MenuFixture, ExitDialogButtonsMatchTheirNamesExactly) {
  load();
  scene.exitMenu->setActive(true);
  // Together with the active dialog this gives the state the back key would leave, without
  // pressing it.
  scene.menu->isExit = true;
  // These differ from the accepted names by case or entirely. Sound is on here, so a count of 0
  // means that no click was asked for, not that it was muted.
  for (const char* other : {"eyes", "ENO", "", "LinkThree"}) scene.menu->BtnExitYesNo(other);
  EXPECT_FALSE(e.quitRequested());
  EXPECT_TRUE(scene.exitMenu->activeSelf());
  EXPECT_TRUE(links.empty());
  EXPECT_EQ(scene.menuOwn->oneShotCount(), 0);

  scene.menu->BtnExitYesNo("LinkOne");
  scene.menu->BtnExitYesNo("LinkTwo");
  EXPECT_EQ(links, (std::vector<std::string>{scene.menu->OtherGameOneLink, scene.menu->OtherGameTwoLink}));
  scene.menu->BtnExitYesNo("EYes");
  EXPECT_TRUE(e.quitRequested());
  // The log line comes last, so nothing else is logged after the request to quit.
  EXPECT_EQ(e.log().lines().back(), "Exit");
}

TEST_F(MenuFixture, OnlyWebLinksAreOpened) {
  load();
  scene.menu->RateApp();
  scene.menu->MoreGames();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].rfind("https://", 0), 0u);
  EXPECT_EQ(scene.menuOwn->oneShotCount(), 2);

  // The list covers other schemes, an address with no host, one with a space in it, and plain
  // text. Each must leave the two earlier links as they are and log the refused text in full.
  for (const char* bad :
       {"javascript:alert(1)", "file:///etc/passwd", "https://", "ftp://host/x", "https://a b", "sh -c 'x'"}) {
    SCOPED_TRACE(bad);
    scene.menu->RateAppLink = bad;
    scene.menu->RateApp();
    EXPECT_EQ(links.size(), 2u);
    EXPECT_TRUE(logged(std::string("Link refused, not an http or https address: ") + bad));
  }
  // The scheme is matched without regard to case, so this one is opened and becomes the third
  // link.
  scene.menu->RateAppLink = "HTTP://wildpath.example/x";
  scene.menu->RateApp();
  EXPECT_EQ(links.size(), 3u);
}

}  // namespace
