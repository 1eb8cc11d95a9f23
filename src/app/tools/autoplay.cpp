/*
 * Plays levels without a person: it drives the game from the splash scene to the menu, lets a bot
 * hunt each level and prints one JSON line per level. Session::start must run once before play,
 * and every play begins and ends in the main menu scene, so levels can follow one another. Nearly
 * all waiting goes through step, which also dismisses ads that would hold the game up. Any failure
 * is thrown and becomes exit code 2 in runAutoplay.
 */
#include "app/tools/autoplay.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/hunt_report.h"
#include "app/replay_recorder.h"
#include "app/tools/hunter_bot.h"
#include "mission/game_manager.h"
#include "platform/engine/script.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/video_ads.h"
#include "state/prefs_keys.h"
#include "state/store_notice.h"

namespace wildpath {

// The options bind to the fields of out, so it must still exist when the command line is parsed.
// Defaults shown in the help are the values the fields hold now.
void addAutoplayOptions(CLI::App& cmd, AutoplayOptions& out) {
  cmd.add_option("--level", out.level, "level to play, 1 to 10")->check(CLI::Range(1, 10))->capture_default_str();
  cmd.add_flag("--all", out.all, "play levels 1 to 10 in order, unlocking as it goes");
  cmd.add_option("--seed", out.seed, "seed of the random numbers")->capture_default_str();
  cmd.add_option("--data-dir", out.dataDir, "folder of the player's store (default: a fresh install in memory)");
  cmd.add_option("--fps", out.fps, "frames per second of game time")
      ->check(CLI::Range(10, 1000))
      ->capture_default_str();
  cmd.add_option("--record", out.record, "write the hunt to a replay file for `wildpath replay`");
}

namespace {

struct AutoplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Session {
 public:
  explicit Session(const AutoplayOptions& o) : options_(o), driver_(driveOptions(o)), engine_(driver_.engine()) {}

  void start() {
    // The player is told before the menu takes the notice for its own line.
    if (const std::string& notice = engine_.service<StoreNotice>().text; !notice.empty())
      std::cerr << "wildpath autoplay: " << notice << std::endl;
    // The recorder is attached before the first scene loads, so its header keeps the store as it
    // stood until then and the recording covers the whole run.
    if (!options_.record.empty())
      recorder_ = std::make_unique<ReplayRecorder>(engine_, options_.seed, options_.fps, false);
    expect("load Splash");
    // The first scene hands over to the menu after its ad (the player closes it) or a short wait.
    runUntil([&] { return engine_.activeSceneName() == "MainMenuLive"; }, 30.0, "the main menu never came up");
    settle();
  }

  // Returns the level's report once the hunt is over. The result and the line are both taken
  // before backToMenu, which leaves the scene that holds the mission controller.
  nlohmann::ordered_json play(int level) {
    openLevel(level);
    HunterBot bot(engine_);
    HuntReport report(engine_);
    report.begin();
    while (true) {
      for (const engine::Touch& t : bot.touches()) driver_.queueTouch(t);
      step();
      if (!mission()) throw AutoplayError("the mission controller vanished during level " + std::to_string(level));
      if (report.frame(driver_.frameTime())) break;
      // This limit is on the time the report counts as played, and it stops a hunt that the bot
      // can neither win nor lose.
      if (report.playedFor() > options_.maxSeconds)
        throw AutoplayError("level " + std::to_string(level) + " did not end");
    }
    closeAds();
    // A completed mission still counts as lost if the game is over as well, and this decides which
    // panel is pressed next.
    const bool won = mission()->isMissionCompleted && !gameManager::gameOver(engine_);
    nlohmann::ordered_json line = report.line(level);
    backToMenu(won);
    return line;
  }

  /// Writes the replay file, when one was asked for.
  void save() {
    std::string error;
    if (recorder_ && !recorder_->save(options_.record, error)) throw AutoplayError(error);
  }

 private:
  // Static because it runs in the initializer list, before driver_ exists.
  static DriveOptions driveOptions(const AutoplayOptions& o) {
    DriveOptions d;
    d.dataDir = o.dataDir;
    d.seed = o.seed;
    d.fps = o.fps;
    return d;
  }

  void expect(const std::string& command) {
    DriverReply r = driver_.execute(command);
    if (!r.ok) throw AutoplayError(command + ": " + r.text);
  }

  void step() {
    driver_.stepFrames(1);
    closeAds();
  }

  // A player closes a full-screen ad as soon as it lets them.
  void closeAds() {
    auto& network = engine_.service<kit::AdNetwork>();
    if (network.showingInterstitial()) network.close();
    auto& video = engine_.service<kit::VideoAds>();
    if (video.showingVideo()) video.skip();
  }

  // Steps until done holds. The limit is game time, not wall time: at 60 frames a second, 30
  // seconds is about 1800 steps. The condition is tested first, so one that already holds costs no
  // frame.
  template <class F>
  void runUntil(F done, double seconds, const std::string& failure) {
    for (double t = 0.0; !done(); t += driver_.frameTime()) {
      if (t > seconds) throw AutoplayError(failure);
      step();
    }
  }

  // Looked up afresh on each call, since a scene change replaces the object; null when the current
  // scene has none.
  gameManager* mission() {
    engine::SceneObject* o = engine_.find("GameManager");
    return o ? o->getComponent<gameManager>() : nullptr;
  }

  engine::Button* button(const std::string& path) {
    engine::SceneObject* o = engine_.findPath(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
  }

  void openLevel(int level) {
    if (engine_.activeSceneName() != "MainMenuLive") throw AutoplayError("not in the main menu");
    engine::SceneObject* main = engine_.findPath("Canvas/MainMenu");
    // The menu scene can come up with its main panel hidden, as it may after a hunt; the level
    // list is then reached through the next-hunt panel instead.
    if (!main || !main->activeInHierarchy()) {
      if (engine::Button* pick = button("Canvas/NextHunt/ChooseLevel"); pick && pick->usable()) pick->click();
    } else {
      expect("press Canvas/MainMenu/Play");
    }
    // One frame passes before the level's button is looked up and its state read.
    step();
    const std::string path = "Canvas/LevelSelection/Levels/Level" + std::to_string(level);
    engine::Button* b = button(path);
    if (!b) throw AutoplayError("the menu has no button for level " + std::to_string(level));
    if (!b->interactable) {
      // The stored value is one above the last open level: 4 gives "levels 1 to 3 are open", while
      // 2 or less gives "only level 1 is open".
      int comp = engine_.prefs().getInt(keys::LevelComp);
      throw AutoplayError(
          "level " + std::to_string(level) + " is locked: " +
          (comp > 2 ? "levels 1 to " + std::to_string(comp - 1) + " are open" : "only level 1 is open"));
    }
    expect("press " + path);
    runUntil([&] { return engine_.activeSceneName() == "GamePlayAnimals"; }, 30.0, "the level never loaded");
    settle();
    expect("press Canvas/HUD/Objective/Start");
  }

  void backToMenu(bool won) {
    const std::string panel = won ? "Canvas/HUD/MissionCompletePanel" : "Canvas/HUD/GameOverPanel";
    // After a win the player goes on with Next; after a loss back to the main menu.
    expect("press " + panel + (won ? "/Next" : "/MainMenu"));
    runUntil([&] { return engine_.activeSceneName() == "MainMenuLive"; }, 30.0, "the menu never came back");
    settle();
  }

  // A new scene starts its scripts in its first frame; a player looks before pressing anything.
  void settle() {
    // Ten frames are a sixth of a second at 60 frames a second, and shorter at higher rates.
    for (int i = 0; i < 10; ++i) step();
  }

  // Held by reference, so the options must outlive the session.
  const AutoplayOptions& options_;
  Driver driver_;
  engine::Engine& engine_;
  // Declared last so that it is destroyed first, while the engine it unhooks itself from still
  // exists.
  std::unique_ptr<ReplayRecorder> recorder_;
};

}  // namespace

// The replay is saved only after the last level, so a run that throws earlier writes no file.
// Lines already printed stay, as each is flushed at once. With all set, a lost level does not end
// the loop; the run fails only if a later level turns out to be locked or goes wrong.
int runAutoplay(const AutoplayOptions& options) {
  try {
    Session session(options);
    session.start();
    int first = options.all ? 1 : options.level, last = options.all ? 10 : options.level;
    for (int level = first; level <= last; ++level) std::cout << session.play(level).dump() << std::endl;
    session.save();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "wildpath autoplay: " << e.what() << std::endl;
    return 2;
  }
}

}  // namespace wildpath
