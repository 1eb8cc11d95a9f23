// The mission controller on "GameManager": configures the chosen level, runs the clock, counts
// kills and hit cash, decides each frame whether the mission is lost or won, and runs the start,
// win and loss sequences with their payout.
#pragma once

#include <string>
#include <vector>

#include "mission/ui_controller.h"
#include "platform/engine/script.h"

namespace kit {
class PathMover;
}

namespace wildpath {

class gameManager : public engine::Component {
  WP_COMPONENT(gameManager)
 public:
  engine::SceneObject* MissionCompletePanel = nullptr;
  engine::SceneObject* GameOverPanel = nullptr;
  engine::SceneObject* SummaryPanel = nullptr;
  engine::SceneObject* GameUI = nullptr;
  engine::SceneObject* Objective = nullptr;
  engine::SceneObject* GunView = nullptr;
  engine::SceneObject* AsActionCam = nullptr;
  engine::SceneObject* btnUpgradeGun = nullptr;
  /// One root per level; level N uses entry N - 1.
  std::vector<engine::SceneObject*> Levels;
  int gameScore = 0;
  int totalDeaths = 0;
  int totalTargets = 0;
  int KilledCash = 0;
  int LevelCash = 0;
  int TotalCash = 0;
  bool isMissionCompleted = false;
  bool playerDied = false;
  /// Plays the objective of the spot under "levelNum" in place of the level table (the winter
  /// hunt); such a hunt opens no level.
  bool spotHunt = false;
  /// Plays the objective its scene set (kills, clock, cash) in place of the level table (the
  /// migration hunt); such a hunt opens no level.
  bool ownHunt = false;
  /// Head kills needed as well as the kills (a spot's objective; 0 in the ten levels).
  int headShotTargets = 0;
  /// Head kills so far.
  int headShots = 0;
  /// The mission's flags that outlive scene loads: one set per engine, kept for its whole run.
  struct Flags {
    bool timeOver = false;
    bool gameOver = false;
  };
  /// The clock must not run and no end condition may fire.
  static bool& timeOver(engine::Engine& e) { return e.service<Flags>().timeOver; }
  /// The mission is lost.
  static bool& gameOver(engine::Engine& e) { return e.service<Flags>().gameOver; }
  float playerHealth = 0.0f;
  float gameTime = 0.0f;
  float totaltime = 0.0f;
  float minutes = 0.0f;
  float seconds = 0.0f;
  float miliseconds = 0.0f;
  engine::Text* deathCounter = nullptr;
  /// HUD head-kill counter "kills / needed" (a spot hunt's).
  engine::Text* headShotCounter = nullptr;
  engine::Text* Timer = nullptr;
  engine::Text* objectiveTxt = nullptr;
  engine::Text* objectiveLvlCashTxt = nullptr;
  engine::Text* reasonTxt = nullptr;
  engine::Text* _Targets = nullptr;
  engine::Text* _Achieved = nullptr;
  /// Summary: the longest killing shot, from the score keeper.
  engine::Text* _LongestShot = nullptr;
  engine::Text* _LevelCash = nullptr;
  engine::Text* _KilledCash = nullptr;
  engine::Text* _TotalCash = nullptr;
  engine::AudioSource* asource = nullptr;
  std::vector<engine::AudioSource*> BgSound;
  std::string placementID;

  void onCreate() override;
  void start() override;
  void update() override;

  /// A kill report: adds counter to the kill count and refreshes the HUD counter.
  void DeathCount(int counter);
  /// A head kill: adds counter to the head kills and refreshes their counter.
  void HeadShotCount(int counter);
  /// A hit's reward: adds cash to KilledCash.
  void CalculateCash(int cash);
  /// The objective panel's start control: starts ObjectiveEnum.
  void GameStart();
  /// Starts the loss sequence and nothing else.
  void MissionFailed();
  void Calculate_Stats();
  /// Fills the cash summary and pays TotalCash into "Cash".
  void Calculate_Cash();
  /// Applies the level table for "Level Number" (a spot hunt: the spot's objective).
  void CheckTargets();
  /// The start sequence: from the waiting state into play.
  void ObjectiveEnum();
  /// The win sequence: unlock, payout, panels after 1 s, freeze and ad 1.5 s later.
  void MissionCompleted();
  /// The loss sequence: payout, panels after 1 s, freeze and ad 1 s later.
  void MissionFailedEnum();

  /// The clock text for minutes, seconds and the cycling third field.
  static std::string formatClock(float minutes, float seconds, float third);

  static void describe(engine::ClassBuilder<gameManager>& c);

 private:
  void setPlayerInput(bool on);
  void showCounters();
  kit::PathMover* PathMover = nullptr;
  // The run-wide flags, taken at start: the frame tick reads them a dozen times.
  Flags* flags_ = nullptr;
  UIController::Flags* hudFlags_ = nullptr;
};

}  // namespace wildpath
