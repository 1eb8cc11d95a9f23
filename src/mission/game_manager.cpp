/*
 * Carries one mission from the objective panel to the paid summary. start() sets the goals through
 * CheckTargets() and holds the clock until GameStart() releases it. Kills, head shots and cash
 * reported during play only raise counters; update() compares them with the goals, counts the time
 * down and starts the win or the loss sequence. Both sequences pay first, then swap the panels and
 * finally freeze the time scale. start() has to run before update(), because it fetches the shared
 * flags that update() reads through pointers.
 */
#include "mission/game_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "ads/ads_manager.h"
#include "mission/player_input.h"
#include "mission/spot_objective.h"
#include "mission/ui_controller.h"
#include "platform/engine/number_text.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/path_mover.h"
#include "platform/kit/score_keeper.h"
#include "state/cash_sum.h"
#include "state/prefs_keys.h"
#include "state/switches.h"

namespace wildpath {

namespace {

// What the level table fixes for one level. With setsStartWaypoint false the path mover keeps the
// start waypoint it already has.
struct LevelRow {
  float speed;
  bool setsStartWaypoint;
  int totalTargets;
  float gameTime;
  int levelCash;
};

// Rows for "Level Number" 1 to 10. Not monotonic on purpose: level 8 needs fewer kills than 7.
constexpr LevelRow kLevels[10] = {
    {1.0f, false, 5, 70.0f, 150},   {1.1f, false, 7, 150.0f, 250},  {1.2f, false, 9, 230.0f, 300},
    {1.4f, false, 10, 250.0f, 350}, {1.6f, true, 13, 270.0f, 400},  {1.6f, true, 15, 300.0f, 440},
    {2.5f, false, 16, 330.0f, 500}, {2.8f, false, 13, 360.0f, 530}, {3.0f, false, 18, 420.0f, 550},
    {3.2f, false, 24, 540.0f, 600},
};
// Reaches the path mover only for levels 5 and 6, the two rows with setsStartWaypoint true.
constexpr int kStartWaypoint = 6;

// Both helpers accept null, so a scene that leaves a panel or label unset loses only that element
// and the sequences run on.
void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

void setText(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}

// One clock field: rounded half away from zero, at least two digits, sign in front. A value past
// any clock (a driver may set the time to 1e30) shows as the largest field, never as garbage.
// Written into a buffer, returning its end: the clock is formatted every frame.
char* writeClockField(char* out, float value) {
  // NaN is caught first because clamp would hand it straight through, and llround has no defined
  // result for it. The bounds also keep the number to ten digits and make the negation below free
  // of overflow.
  const double bounded = std::isnan(value) ? 0.0 : std::clamp<double>(value, -1e9, 1e9);
  const long long v = std::llround(bounded);
  if (v < 0) *out++ = '-';
  const long long magnitude = v < 0 ? -v : v;
  // Padding comes after the sign, so -5 becomes "-05", 7 becomes "07" and 125 stays "125".
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 20, magnitude).ptr;
}

}  // namespace

std::string gameManager::formatClock(float minutes, float seconds, float third) {
  // Room for three fields and two colons: a field takes at most a sign and ten digits, so 35
  // characters are the longest text. Widening the clamp in writeClockField() means checking this
  // size and the limit of 20 given to to_chars. Values 2, 5 and 40 give "02:05:40".
  char text[3 * 22];
  char* end = writeClockField(text, minutes);
  *end++ = ':';
  end = writeClockField(end, seconds);
  *end++ = ':';
  end = writeClockField(end, third);
  return std::string(text, end);
}

void gameManager::onCreate() { placementID = "rewardedVideo"; }

void gameManager::start() {
  flags_ = &engine().service<Flags>();
  hudFlags_ = &engine().service<UIController::Flags>();
  if (engine::SceneObject* pickup = engine().find("Pickup")) PathMover = pickup->getComponent<kit::PathMover>();
  if (auto* own = getComponent<engine::AudioSource>()) asource = own;
  playerHealth = 100.0f;
  // Has to follow the search for "Pickup", since the level's speed is set on PathMover, and to
  // precede showCounters(), which prints the targets.
  CheckTargets();

  setActive(Objective, true);
  setActive(AsActionCam, true);
  setActive(GameUI, false);
  setActive(GunView, false);
  setActive(btnUpgradeGun, false);
  // While the objective panel is up, touches neither turn the view nor fire; the first-person
  // controller itself stays on.
  setPlayerTouchInput(engine(), false);

  timeOver(engine()) = true;  // holds the clock until GameStart
  TotalCash = 0;
  setActive(MissionCompletePanel, false);
  setActive(GameOverPanel, false);
  setActive(SummaryPanel, false);
  if (reasonTxt) reasonTxt->setEnabled(false);
  // Stale flags of a previous mission must not end this one.
  gameOver(engine()) = false;
  isMissionCompleted = false;
  playerDied = false;

  // Sources are stopped as well as started, so one that is already sounding falls silent when the
  // music setting is off.
  const bool music = musicOn(engine().prefs());
  for (engine::AudioSource* s : BgSound) {
    if (!s) continue;
    if (music)
      s->play();
    else
      s->stop();
  }
  showCounters();

  if (AdsManager* ads = AdsManager::Instance(engine())) ads->ShownativeaddsmallTopCentre();
  engine().log().write("Ad shown at top");
}

// Picks the goals from one of three places: the spot under "levelNum" for a spot hunt, the scene's
// own values for an own hunt, or else the level table. Where no spot is found, or the level is
// outside 1 to 10, the members keep the values they had.
void gameManager::CheckTargets() {
  const int level = engine().prefs().getInt(keys::LevelNumber);
  if (spotHunt) {
    if (const SpotObjective* spot = spotObjective(engine().prefs().getInt(keys::LevelNum))) {
      totalTargets = spot->kills;
      gameTime = spot->seconds;
      LevelCash = spot->cash;
      headShotTargets = spot->headShots;
    }
  } else if (!ownHunt && level >= 1 && level <= 10) {
    // Level 7, for example, reads row 6: speed 2.5, 16 kills, 330 seconds and 500 cash.
    const LevelRow& row = kLevels[level - 1];
    if (static_cast<size_t>(level - 1) < Levels.size()) setActive(Levels[level - 1], true);
    if (PathMover) {
      PathMover->speed = row.speed;
      if (row.setsStartWaypoint) PathMover->startWaypoint = kStartWaypoint;
    }
    totalTargets = row.totalTargets;
    gameTime = row.gameTime;
    LevelCash = row.levelCash;
  }
  // Keeps the full time, because update() counts gameTime itself down.
  totaltime = gameTime;
  setText(objectiveTxt, std::to_string(totalTargets));
  setText(objectiveLvlCashTxt, std::to_string(LevelCash) + " $");
}

void gameManager::update() {
  const float dt = engine().time().deltaTime;
  // References, not copies: what one block below writes is seen by the next block in the same
  // frame.
  Flags& flags = *flags_;
  const UIController::Flags& hud = *hudFlags_;

  // A. The clock.
  if (!playerDied && !flags.timeOver && !flags.gameOver && !isMissionCompleted && !hud.isPause) {
    gameTime -= dt;
    // With 125.5 seconds left this gives 2 minutes and floor(125.5 - 120) = 5 seconds.
    minutes = std::floor(gameTime / 60.0f);
    seconds = std::floor(gameTime - minutes * 60.0f);
    // The third field only cycles beside the seconds; it is not derived from the time left.
    miliseconds += dt * 100.0f;
    // Going back to 0 above 99 keeps the field at two digits, as 99.6 would otherwise round to
    // 100. At 60 frames a second it grows by about 1.67 a frame and so wraps roughly once a
    // second.
    if (miliseconds > 99.0f) miliseconds = 0.0f;
    setText(Timer, formatClock(minutes, seconds, miliseconds));
  }

  // B. Time-out. Each block tests the flags the blocks before it set, so one frame ends the
  // mission at most once, and a loss in this frame beats a win.
  if (gameTime < 0.0f && !flags.timeOver && !flags.gameOver) {
    // The block above may just have drawn a time below zero: -0.01 seconds floors to -1 minute and
    // 59 seconds, shown as "-01:59". Writing zeros replaces that before the clock stops for good.
    setText(Timer, formatClock(0, 0, 0));
    flags.timeOver = true;
    flags.gameOver = true;
    MissionFailedEnum();
    setText(reasonTxt, "Time Out");
  }

  // C. Empty rifle.
  if (hud.BulletsCheck && !flags.timeOver && !flags.gameOver && !isMissionCompleted) {
    MissionFailedEnum();
    setText(reasonTxt, "Bullets End");
    // start() hides this control and a time-out does not show it, so the offer appears only when
    // the rifle ran dry.
    setActive(btnUpgradeGun, true);
    flags.timeOver = true;
    flags.gameOver = true;
    // The flag means ended, not won: it is set for this loss too. Code that must tell a win from a
    // loss has to look at gameOver as well.
    isMissionCompleted = true;
  }

  // D. Completion. Reaching or passing the target completes: two kills counted between two
  // ticks could otherwise step past it and leave the mission unwinnable.
  if (totalDeaths >= totalTargets && headShots >= headShotTargets && !isMissionCompleted && !flags.gameOver &&
      !flags.timeOver) {
    MissionCompleted();
    // Set in the same frame, because the sequence itself sets it only after its one-second wait.
    // Without this line update() would start another win sequence, with another payout, on the
    // following frames.
    isMissionCompleted = true;
  }
}

// Only counts. Whether the mission is won is decided by the next update(), so several kills
// reported within one frame still lead to a single completion.
void gameManager::DeathCount(int counter) {
  totalDeaths = cashSum(totalDeaths, counter);
  showCounters();
}

void gameManager::HeadShotCount(int counter) {
  headShots = cashSum(headShots, counter);
  showCounters();
}

void gameManager::showCounters() {
  setText(deathCounter, std::to_string(totalDeaths) + " / " + std::to_string(totalTargets));
  setText(headShotCounter, std::to_string(headShots) + " / " + std::to_string(headShotTargets));
}

// Collects hit cash for this mission only; the stored balance does not change until an end
// sequence calls Calculate_Cash().
void gameManager::CalculateCash(int cash) { KilledCash = cashSum(KilledCash, cash); }

void gameManager::GameStart() { ObjectiveEnum(); }

void gameManager::MissionFailed() { MissionFailedEnum(); }

// The longest shot is rounded to whole metres, 212.6 giving "213 m", and reads "-" before the
// first kill. If the scene has no score keeper the label keeps its text.
void gameManager::Calculate_Stats() {
  setText(_Targets, std::to_string(totalTargets));
  setText(_Achieved, std::to_string(totalDeaths));
  if (auto* keeper = engine().findObjectOfType<kit::ScoreKeeper>())
    setText(_LongestShot, keeper->kills > 0 ? std::to_string(std::lround(keeper->longestShot)) + " m" : "-");
}

// Fills the labels and also pays: a call adds TotalCash to the stored balance, so it must run once
// per mission end, after TotalCash is set.
void gameManager::Calculate_Cash() {
  setText(_TotalCash, std::to_string(TotalCash));
  setText(_LevelCash, std::to_string(LevelCash));
  setText(_KilledCash, std::to_string(KilledCash));
  engine::Preferences& prefs = engine().prefs();
  prefs.setInt(keys::Cash, cashSum(prefs.getInt(keys::Cash), TotalCash));
}

// Switches the touch areas and the first-person controller together, unlike start(), which
// silences the touches alone.
void gameManager::setPlayerInput(bool on) {
  setPlayerTouchInput(engine(), on);
  if (engine::SceneObject* player = engine().find("Player"))
    if (auto* fps = player->getComponent<kit::FPSController>()) fps->setEnabled(on);
}

// Undoes the holds of start() in a single step, so the clock, the path mover and the player's
// controls begin together. Setting the time scale to 1 also lifts the 0 that an end sequence
// leaves behind.
void gameManager::ObjectiveEnum() {
  startSequence(engine::Sequence()
                    .then([this] {
                      timeOver(engine()) = false;
                      setActive(Objective, false);
                      setActive(GunView, true);
                      if (PathMover) PathMover->StartMoving();
                      setPlayerInput(true);
                      setActive(GameUI, true);
                      engine().setTimeScale(1.0f);
                    })
                    .waitFrame());
}

void gameManager::MissionCompleted() {
  startSequence(engine::Sequence()
                    .then([this] {
                      // Only finishing the highest unlocked level opens the next one.
                      engine::Preferences& prefs = engine().prefs();
                      // The unlock and the payout land together: a crash between them must not
                      // open the next level without the reward, nor pay without the unlock.
                      engine::PreferencesTransaction payout(prefs);
                      // With "Level_Comp" at 5, levels 1 to 4 are open. Winning level 4 gives a
                      // difference of 1 and raises it to 6, while replaying level 3 gives 2 and
                      // changes nothing. The subtraction is done in 64 bits so that extreme stored
                      // values cannot overflow.
                      const int level = prefs.getInt(keys::LevelNumber);
                      const int comp = prefs.getInt(keys::LevelComp);
                      if (!spotHunt && !ownHunt && level < comp && int64_t{comp} - level == 1)
                        prefs.setInt(keys::LevelComp, comp + 1);
                      // Paid before the first wait, so leaving the scene early keeps the cash.
                      TotalCash = cashSum(LevelCash, KilledCash);
                      Calculate_Stats();
                      // Reads the TotalCash set just above and writes the balance while the
                      // transaction object still lives. Moved to a later step, the payment would
                      // fall outside the transaction.
                      Calculate_Cash();
                    })
                    .wait(1.0f)
                    .then([this] {
                      setActive(AsActionCam, false);
                      setActive(GameUI, false);
                      setActive(GunView, false);
                      setPlayerInput(false);
                      setActive(MissionCompletePanel, true);
                      setActive(SummaryPanel, true);
                      isMissionCompleted = true;
                    })
                    .wait(1.5f)
                    .then([this] {
                      // The action camera is already off, so nothing eases the time scale back.
                      engine().setTimeScale(0.0f);
                      engine().log().write("Tiiiiiiiiimmmmmmmmmmmeeeeeeeeeeeeeeeeeeeeeeeeeee" +
                                           engine::shortestText(engine().time().timeScale));
                      if (AdsManager* ads = AdsManager::Instance(engine())) ads->ShowVideoAddOrInterstitial();
                    }));
}

// Differs from a win in its pay and in opening no level. With a level reward of 400 and 120 from
// hits, a loss pays 120 where a win pays 520; the summary still shows the 400 as the level's
// reward.
void gameManager::MissionFailedEnum() {
  startSequence(engine::Sequence()
                    .then([this] {
                      Calculate_Stats();
                      // Assigned before Calculate_Cash(), which pays whatever TotalCash holds;
                      // start() left it at 0.
                      TotalCash = KilledCash;
                      Calculate_Cash();
                    })
                    .wait(1.0f)
                    .then([this] {
                      setActive(AsActionCam, false);
                      setActive(GunView, false);
                      setActive(GameUI, false);
                      // update() writes the reason right after it starts this sequence, so the
                      // text is in place by the time the wait is over and the label is switched
                      // on.
                      if (reasonTxt) reasonTxt->setEnabled(true);
                      setActive(GameOverPanel, true);
                      setActive(SummaryPanel, true);
                      setPlayerInput(false);
                    })
                    .wait(1.0f)
                    .then([this] {
                      // Comes last, a second after the panels, and holds until something sets the
                      // scale again, as ObjectiveEnum() does when a mission starts.
                      engine().setTimeScale(0.0f);
                      engine().log().write("Ads run" + engine::shortestText(engine().time().timeScale));
                      if (AdsManager* ads = AdsManager::Instance(engine())) ads->ShowVideoAddOrInterstitial();
                    }));
}

// The quoted names are independent of the C++ ones: renaming a member does not change the name it
// is registered under, and changing a string does.
void gameManager::describe(engine::ClassBuilder<gameManager>& c) {
  c.field("MissionCompletePanel", &gameManager::MissionCompletePanel, "win panel");
  c.field("GameOverPanel", &gameManager::GameOverPanel, "loss panel");
  c.field("SummaryPanel", &gameManager::SummaryPanel, "end-of-mission summary with the five summary texts");
  c.field("GameUI", &gameManager::GameUI, "in-play HUD root");
  c.field("Objective", &gameManager::Objective, "objective panel shown before the mission starts");
  c.field("GunView", &gameManager::GunView, "first-person rifle view");
  c.field("AsActionCam", &gameManager::AsActionCam, "the weapon kit's action camera");
  c.field("btnUpgradeGun", &gameManager::btnUpgradeGun, "control offering a better rifle after the rifle runs dry");
  c.field("Levels", &gameManager::Levels, "one root per level; level N uses entry N - 1");
  c.field("gameScore", &gameManager::gameScore, "unused");
  c.field("totalDeaths", &gameManager::totalDeaths, "kills so far");
  c.field("totalTargets", &gameManager::totalTargets, "kills needed to complete the mission");
  c.field("KilledCash", &gameManager::KilledCash, "cash earned by hits in this mission");
  c.field("LevelCash", &gameManager::LevelCash, "the level's completion reward");
  c.field("TotalCash", &gameManager::TotalCash, "cash paid into the balance at mission end");
  c.field("isMissionCompleted", &gameManager::isMissionCompleted, "ended by completion or an empty rifle");
  c.field("playerDied", &gameManager::playerDied, "holds the clock while set");
  c.field("spotHunt", &gameManager::spotHunt, "plays the spot objective under \"levelNum\"; opens no level");
  c.field("ownHunt", &gameManager::ownHunt, "plays the objective its scene set; opens no level");
  c.field("headShotTargets", &gameManager::headShotTargets, "head kills needed as well (a spot's objective)");
  c.field("headShots", &gameManager::headShots, "head kills so far");
  // These two are reached through functions that take the engine, not through members of this
  // object. They therefore outlast the component, which is why start() sets both afresh.
  c.staticField("timeOver", &gameManager::timeOver, "kept for the run: the clock and the end checks are held");
  c.staticField("gameOver", &gameManager::gameOver, "kept for the run: the mission is lost");
  c.field("playerHealth", &gameManager::playerHealth, "set to 100 at start; not read");
  c.field("gameTime", &gameManager::gameTime, "seconds left on the clock");
  c.field("totaltime", &gameManager::totaltime, "the level's full time in seconds");
  c.field("minutes", &gameManager::minutes, "clock display: minutes");
  c.field("seconds", &gameManager::seconds, "clock display: seconds");
  c.field("miliseconds", &gameManager::miliseconds, "clock display: the cycling third field");
  c.field("deathCounter", &gameManager::deathCounter, "HUD kill counter \"kills / needed\"");
  c.field("headShotCounter", &gameManager::headShotCounter, "HUD head-kill counter \"kills / needed\"");
  c.field("Timer", &gameManager::Timer, "countdown display");
  c.field("objectiveTxt", &gameManager::objectiveTxt, "objective panel: kills needed");
  c.field("objectiveLvlCashTxt", &gameManager::objectiveLvlCashTxt, "objective panel: the level's cash reward");
  c.field("reasonTxt", &gameManager::reasonTxt, "loss reason on the loss panel");
  c.field("_Targets", &gameManager::_Targets, "summary: kills needed");
  c.field("_Achieved", &gameManager::_Achieved, "summary: kills made");
  c.field("_LongestShot", &gameManager::_LongestShot, "summary: longest killing shot");
  c.field("_LevelCash", &gameManager::_LevelCash, "summary: level reward");
  c.field("_KilledCash", &gameManager::_KilledCash, "summary: cash from hits");
  c.field("_TotalCash", &gameManager::_TotalCash, "summary: cash paid");
  c.field("asource", &gameManager::asource, "the object's own audio source, taken at start");
  c.field("BgSound", &gameManager::BgSound, "the level's background sound sources");
  c.field("placementID", &gameManager::placementID, "\"rewardedVideo\", set on creation");
  c.op("DeathCount", &gameManager::DeathCount, "add kills and refresh the kill counter");
  c.op("HeadShotCount", &gameManager::HeadShotCount, "add head kills and refresh their counter");
  c.op("CalculateCash", &gameManager::CalculateCash, "add a hit's cash to KilledCash");
  c.op("GameStart", &gameManager::GameStart, "start the mission (the objective panel's start control)");
  c.op("MissionFailed", &gameManager::MissionFailed, "start the loss sequence");
  c.op("Calculate_Stats", &gameManager::Calculate_Stats, "fill the kill summary");
  c.op("Calculate_Cash", &gameManager::Calculate_Cash, "fill the cash summary and pay TotalCash into Cash");
  // Invoked during play, it also puts gameTime back to the full time of a table level or spot,
  // while the kills counted so far remain.
  c.op("CheckTargets", &gameManager::CheckTargets, "apply the level table for \"Level Number\"");
  c.op("ObjectiveEnum", &gameManager::ObjectiveEnum, "start sequence: from waiting into play");
  c.op("MissionCompleted", &gameManager::MissionCompleted, "win sequence");
  c.op("MissionFailedEnum", &gameManager::MissionFailedEnum, "loss sequence");
}

}  // namespace wildpath
