/*
 * Runs the menu scene by switching whole panels on and off in answer to button bindings. onCreate
 * writes the first-run defaults and brings toggles, music and cash display in line with the
 * preferences; start then picks the panel to show from the HUD's flags. The preferences are the
 * shared state: switches and rewards are written there, and the cash text is read back from there.
 * Rewarded videos answer later through HandleShowResult, and outside links go through one check in
 * openOutboundLink.
 */
#include "frontend/menu_controller.h"

#include <cctype>
#include <memory>
#include <string_view>
#include <utility>

#include "ads/ads_manager.h"
#include "mission/ui_controller.h"
#include "state/cash_sum.h"
#include "state/prefs_keys.h"
#include "state/switches.h"
#include "state/ui_sound.h"

namespace wildpath {

void menuController::describe(engine::ClassBuilder<menuController>& c) {
  c.field("MainMenu", &menuController::MainMenu, "main menu panel");
  c.field("LevelSelection", &menuController::LevelSelection, "level-selection panel");
  c.field("SettingPanel", &menuController::SettingPanel, "settings panel");
  c.field("Store", &menuController::Store, "gun store panel");
  c.field("BtnVideoad", &menuController::BtnVideoad, "rewarded-video button");
  c.field("Modes", &menuController::Modes, "mode cards, one shown at a time");
  c.field("ModeLevel", &menuController::ModeLevel, "per-mode panels; Play opens entry 1");
  c.field("ExitMenu", &menuController::ExitMenu, "exit dialog");
  c.field("isExit", &menuController::isExit, "the exit dialog is up");
  c.field("btnProceed", &menuController::btnProceed, "Proceed button under the mode cards");
  c.field("CashText", &menuController::CashText, "cash display");
  c.field("CongoTxt", &menuController::CongoTxt, "reward message");
  c.field("ModeIndex", &menuController::ModeIndex, "index of the mode card shown");
  c.field("Sound", &menuController::Sound, "sound-effects toggle");
  c.field("Music", &menuController::Music, "music toggle");
  c.field("placementID", &menuController::placementID, "video-ad placement of the reward");
  c.field("ClickSound", &menuController::ClickSound, "holds the click clip");
  c.field("SwipeSound", &menuController::SwipeSound, "holds the swipe clip");
  c.field("MainMenuSound", &menuController::MainMenuSound, "menu music source");
  c.field("RateAppLink", &menuController::RateAppLink, "the game's store page");
  c.field("MoreGamesLink", &menuController::MoreGamesLink, "the developer page");
  c.field("OtherGameOneLink", &menuController::OtherGameOneLink, "store page of the first other game");
  c.field("OtherGameTwoLink", &menuController::OtherGameTwoLink, "store page of the second other game");
  c.op("Play", &menuController::Play, "leave the main menu for level selection");
  c.op("Proceed", &menuController::Proceed, "open level selection from the mode cards");
  c.op("Back", &menuController::Back, "return to the main menu from settings or the store");
  c.op("BackToMode", &menuController::BackToMode, "return to the main menu from level selection");
  c.op("Settings", &menuController::Settings, "open the settings panel");
  c.op("ShopStore", &menuController::ShopStore, "open the gun store panel");
  c.op("Next", &menuController::Next, "show the next mode card");
  c.op("Previous", &menuController::Previous, "show the previous mode card");
  c.op("SoundButton", &menuController::SoundButton, "follow the sound toggle");
  c.op("MusicButton", &menuController::MusicButton, "follow the music toggle");
  c.op("RateApp", &menuController::RateApp, "open the game's store page");
  c.op("MoreGames", &menuController::MoreGames, "open the developer page");
  c.op("BtnVideoClick", &menuController::BtnVideoClick, "show a rewarded video");
  c.op("BtnExitYesNo", &menuController::BtnExitYesNo, "exit dialog button: EYes, ENo, LinkOne, LinkTwo");
  c.op("ButtonClick", &menuController::ButtonClick, "play the click sound");
  c.op("BtnSwipeControl", &menuController::BtnSwipeControl, "play the swipe sound");
  // The cast selects the int overload; the bare name is ambiguous because another overload takes a
  // kit::ShowResult.
  c.op("HandleShowResult", static_cast<void (menuController::*)(int)>(&menuController::HandleShowResult),
       "video result: 0 failed, 1 skipped, 2 finished");
}

void menuController::setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

// Reads the balance from the preferences rather than from a copy, so it has to be called after
// each write that should show.
void menuController::showCash() {
  if (CashText) CashText->text = std::to_string(engine().prefs().getInt(keys::Cash));
}

void menuController::onCreate() {
  auto& prefs = engine().prefs();
  // A level's pause menu or end screens may have left the game frozen.
  engine().setTimeScale(1.0f);
  // FirstPlay reads 0 until this block has run. Setting it to 1 keeps later visits from resetting
  // the cash to 500 and turning both switches back on.
  if (prefs.getInt(keys::FirstPlay) == 0) {
    prefs.setInt(keys::Sound, 1);
    prefs.setInt(keys::Music, 1);
    prefs.setInt(keys::Cash, 500);
    prefs.setInt(keys::FirstPlay, 1);
  }
  setActive(MainMenu, true);
  setActive(LevelSelection, false);
  // Set the toggles' state directly: a flip would call their bindings and write the keys back.
  if (Sound) Sound->isOn = soundOn(prefs);
  const bool music = musicOn(prefs);
  if (Music) Music->isOn = music;
  if (MainMenuSound) {
    if (music)
      MainMenuSound->play();
    else
      MainMenuSound->stop();
  }
  showCash();
}

void menuController::start() {
  // Replaces whatever value a scene gave the field.
  placementID = "rewardedVideo";
  // The flags stay set until the next level's HUD clears them.
  setActive(LevelSelection, false);
  setActive(SettingPanel, false);
  // isNext is tested first, so it wins when both flags are set.
  if (UIController::isNext(engine())) {
    setActive(MainMenu, false);
    setActive(Store, false);
  } else if (UIController::isUpgradeGun(engine())) {
    setActive(MainMenu, false);
    setActive(Store, true);
  } else {
    setActive(MainMenu, true);
    setActive(Store, false);
  }
  if (CongoTxt) CongoTxt->setEnabled(false);
  setActive(ExitMenu, false);
  // The ads manager can be absent, so each use of it in this class tests the pointer first.
  if (auto* ads = AdsManager::Instance(engine())) ads->ShownativeaddsmallTopCentre();
}

void menuController::update() {
  auto& input = engine().input();
  // isExit keeps the dialog from being opened again on every frame the key is held; the "ENo"
  // button clears it.
  if (input.getKey(engine::Key::Escape) && !isExit) {
    setActive(ExitMenu, true);
    isExit = true;
  }
  if (input.getKey(engine::Key::Home)) engine().quit();
}

void menuController::ButtonClick() { playUiSound(*this, ClickSound); }

void menuController::BtnSwipeControl() { playUiSound(*this, SwipeSound); }

void menuController::Play() {
  ButtonClick();
  setActive(MainMenu, false);
  ButtonClick();
  setActive(LevelSelection, true);
  // Entry 1 exists only when the list holds at least two panels; a shorter list leaves just the
  // level selection showing.
  if (ModeLevel.size() > 1) setActive(ModeLevel[1], true);
}

void menuController::Proceed() {
  ButtonClick();
  setActive(LevelSelection, true);
}

// Serves both settings and the store: it hides the two panels without asking which one was open,
// since hiding a hidden panel changes nothing.
void menuController::Back() {
  ButtonClick();
  setActive(MainMenu, true);
  setActive(Store, false);
  setActive(SettingPanel, false);
}

void menuController::BackToMode() {
  setActive(LevelSelection, false);
  setActive(MainMenu, true);
  if (auto* ads = AdsManager::Instance(engine())) ads->ShowInterstitial();
}

void menuController::Settings() {
  ButtonClick();
  setActive(MainMenu, false);
  setActive(SettingPanel, true);
  if (auto* ads = AdsManager::Instance(engine())) ads->ShowInterstitial();
}

void menuController::ShopStore() {
  ButtonClick();
  setActive(MainMenu, false);
  setActive(Store, true);
  if (auto* ads = AdsManager::Instance(engine())) ads->ShowInterstitial();
}

void menuController::Next() {
  BtnSwipeControl();
  // The size is made signed before 1 is subtracted. With no cards n - 1 is -1 and the test below
  // returns; an unsigned 0 - 1 would wrap to a huge limit and let the index through.
  const int n = static_cast<int>(Modes.size());
  // With three cards, index 2 stops here. The swipe sound has already played by then, while the
  // click and the card change are skipped. The lower bound matters because ModeIndex is a bound
  // field that can be set from outside.
  if (ModeIndex < 0 || ModeIndex >= n - 1) return;
  if (btnProceed) btnProceed->interactable = false;
  ButtonClick();
  ++ModeIndex;
  // ModeIndex has already moved, so the card to hide is the one before it. Either entry may be
  // null without blocking the other.
  if (Modes[ModeIndex]) setActive(&Modes[ModeIndex]->object(), true);
  if (Modes[ModeIndex - 1]) setActive(&Modes[ModeIndex - 1]->object(), false);
}

void menuController::Previous() {
  BtnSwipeControl();
  const int n = static_cast<int>(Modes.size());
  // Index 0 has no card before it, and an index at or past n would read outside the list in the
  // lines below.
  if (ModeIndex < 1 || ModeIndex >= n) return;
  if (btnProceed) btnProceed->interactable = true;
  ButtonClick();
  --ModeIndex;
  if (Modes[ModeIndex]) setActive(&Modes[ModeIndex]->object(), true);
  if (Modes[ModeIndex + 1]) setActive(&Modes[ModeIndex + 1]->object(), false);
}

// Reads the toggle's state and never flips it, so the toggle must have changed before this runs.
void menuController::SoundButton() {
  if (!Sound) return;
  if (Sound->isOn) {
    // The click tests the stored value, still the old one: switching on from off is silent.
    ButtonClick();
    engine().prefs().setInt(keys::Sound, 1);
  } else {
    engine().prefs().setInt(keys::Sound, 0);
  }
}

// Starts or stops the menu music at once and stores the choice, which onCreate reads on the next
// visit. The key is written even when no music source is set.
void menuController::MusicButton() {
  if (!Music) return;
  if (Music->isOn) {
    if (MainMenuSound) MainMenuSound->play();
    engine().prefs().setInt(keys::Music, 1);
  } else {
    if (MainMenuSound) MainMenuSound->stop();
    engine().prefs().setInt(keys::Music, 0);
  }
}

void menuController::RateApp() {
  ButtonClick();
  openOutboundLink(RateAppLink);
}

void menuController::MoreGames() {
  ButtonClick();
  openOutboundLink(MoreGamesLink);
}

// Links are settings a scene or the driver may change: only web pages leave the game.
void menuController::openOutboundLink(const std::string& url) {
  auto startsWithNoCase = [&url](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  bool ok = startsWithNoCase("http://") || startsWithNoCase("https://");
  // One space, control character or DEL anywhere refuses the whole link. The cast matters where
  // char is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise be negative and count as
  // control characters.
  for (char ch : url)
    if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f) ok = false;
  if (!ok) {
    engine().log().write("Link refused, not an http or https address: " + url);
    return;
  }
  engine().openLink(url);
}

void menuController::BtnVideoClick() {
  // The service answers frames later, possibly after the menu is gone.
  engine::WeakRef<menuController> self(this);
  kit::ShowOptions options;
  options.rewarded = true;
  // One video pays once, even when the service repeats its answer.
  auto answered = std::make_shared<bool>(false);
  // Both captures are copies held by the callback, so the answered flag outlives this method and
  // is shared by repeated calls.
  options.resultCallback = [self, answered](kit::ShowResult result) {
    // std::exchange sets the flag and returns its old value: the first answer sees false and goes
    // on, a second sees true and stops.
    if (std::exchange(*answered, true)) return;
    if (auto* menu = self.get()) menu->HandleShowResult(result);
  };
  engine().service<kit::VideoAds>().show(placementID, std::move(options));
}

// Only Finished leads to a payment; a failed or skipped video is just logged.
void menuController::HandleShowResult(kit::ShowResult result) {
  switch (result) {
    case kit::ShowResult::Failed:
      engine().log().write("The ad failed to be shown.");
      break;
    case kit::ShowResult::Skipped:
      engine().log().write("The ad was skipped before reaching the end.");
      break;
    case kit::ShowResult::Finished:
      engine().log().write("The ad was successfully shown.");
      adReward();
      break;
  }
}

void menuController::HandleShowResult(int result) {
  if (result == 0) HandleShowResult(kit::ShowResult::Failed);
  if (result == 1) HandleShowResult(kit::ShowResult::Skipped);
  if (result == 2) HandleShowResult(kit::ShowResult::Finished);
}

// Pays in the sequence's first step, then leaves the message up for two seconds before hiding it.
// The video button is hidden in the same step as the payment.
void menuController::adReward() {
  startSequence(engine::Sequence()
                    .then([this] {
                      setActive(BtnVideoad, false);
                      auto& prefs = engine().prefs();
                      prefs.setInt(keys::Cash, cashSum(prefs.getInt(keys::Cash), 250));
                      // Must follow the write above, because the display is filled from the stored
                      // balance.
                      showCash();
                      if (CongoTxt) {
                        CongoTxt->setEnabled(true);
                        CongoTxt->text = "Congratulations!! you got 250 $";
                      }
                    })
                    .wait(2.0f)
                    .then([this] {
                      if (CongoTxt) CongoTxt->setEnabled(false);
                    }));
}

// Picks the action by the button's exact, case-sensitive name; an unknown name does nothing. The
// two link buttons leave the dialog open and isExit set, so the player still has to answer it.
void menuController::BtnExitYesNo(const std::string& btnName) {
  if (btnName == "EYes") {
    engine().quit();
    engine().log().write("Exit");
  } else if (btnName == "ENo") {
    setActive(ExitMenu, false);
    isExit = false;
  } else if (btnName == "LinkOne") {
    openOutboundLink(OtherGameOneLink);
  } else if (btnName == "LinkTwo") {
    openOutboundLink(OtherGameTwoLink);
  }
}

}  // namespace wildpath
