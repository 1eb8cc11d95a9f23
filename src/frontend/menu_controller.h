// The controller of the menu scene: first-run defaults, the cash display, the sound and music
// switches with the menu music, the panels (main menu, level selection with its mode cards,
// settings, gun store), the rewarded video that pays 250 cash, the outside links and the exit
// dialog. On arrival it reads the HUD's isNext / isUpgradeGun flags to choose its panels.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/script.h"
#include "platform/kit/video_ads.h"

namespace wildpath {

class menuController : public engine::Component {
  WP_COMPONENT(menuController)
 public:
  /// Main menu panel.
  engine::SceneObject* MainMenu = nullptr;
  /// Level-selection panel.
  engine::SceneObject* LevelSelection = nullptr;
  /// Settings panel.
  engine::SceneObject* SettingPanel = nullptr;
  /// Gun store panel.
  engine::SceneObject* Store = nullptr;
  /// The rewarded-video button; hidden for the rest of the visit once a reward is paid.
  engine::SceneObject* BtnVideoad = nullptr;
  /// The mode cards, one shown at a time.
  std::vector<engine::Image*> Modes;
  /// Per-mode panels; only entry 1 is used (by Play).
  std::vector<engine::SceneObject*> ModeLevel;
  /// The exit dialog.
  engine::SceneObject* ExitMenu = nullptr;
  /// True while the exit dialog is up.
  bool isExit = false;
  /// The Proceed button under the mode cards.
  engine::Button* btnProceed = nullptr;
  /// The cash display.
  engine::Text* CashText = nullptr;
  /// The reward message.
  engine::Text* CongoTxt = nullptr;
  /// Index of the mode card shown.
  int ModeIndex = 0;
  /// Sound-effects switch.
  engine::Toggle* Sound = nullptr;
  /// Music switch.
  engine::Toggle* Music = nullptr;
  /// Video-ad placement of the reward.
  std::string placementID = "rewardedVideo";
  /// Holds the click clip.
  engine::AudioSource* ClickSound = nullptr;
  /// Holds the swipe clip.
  engine::AudioSource* SwipeSound = nullptr;
  /// The menu music.
  engine::AudioSource* MainMenuSound = nullptr;
  /// Outside links (only http and https are opened).
  std::string RateAppLink = "https://wildpath.example/store/wildpath";
  std::string MoreGamesLink = "https://wildpath.example/developer";
  std::string OtherGameOneLink = "https://wildpath.example/games/one";
  std::string OtherGameTwoLink = "https://wildpath.example/games/two";

  void onCreate() override;
  void start() override;
  /// The back key opens the exit dialog once; the Home key quits.
  void update() override;

  void Play();
  void Proceed();
  void Back();
  void BackToMode();
  void Settings();
  void ShopStore();
  void Next();
  void Previous();
  void SoundButton();
  void MusicButton();
  void RateApp();
  void MoreGames();
  void BtnVideoClick();
  void BtnExitYesNo(const std::string& btnName);
  /// Click sound on the own source, when "Sound" is 1.
  void ButtonClick();
  /// Swipe sound on the own source, when "Sound" is 1.
  void BtnSwipeControl();
  /// The video-ad service's answer to BtnVideoClick.
  void HandleShowResult(kit::ShowResult result);
  /// The same by number (0 Failed, 1 Skipped, 2 Finished); other numbers do nothing.
  void HandleShowResult(int result);

  static void describe(engine::ClassBuilder<menuController>& c);

 private:
  void adReward();
  void openOutboundLink(const std::string& url);
  void setActive(engine::SceneObject* o, bool on);
  void showCash();
};

}  // namespace wildpath
