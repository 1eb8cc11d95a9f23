/*
 * Drives the engine frame by frame with random input and checks the stored progress, the ads and
 * the controls after every step. Each turn of the loop first acts (touches, keys, a press, ads, a
 * reload, an ad fault) and then steps one frame and inspects the result. The latest progress
 * reading is shared between the press and the frame check, so a purchase is judged where it
 * happens and any other loss of cash is caught. Failures are counted rather than thrown, and the
 * count decides the exit code.
 */
#include "app/tools/soak.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/tools/hunter_bot.h"
#include "mission/game_manager.h"
#include "platform/engine/script.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"
#include "state/prefs_keys.h"

namespace wildpath {

// The options are bound to the fields of out, so out must outlive the parsing and must already
// hold its defaults when this is called.
void addSoakOptions(CLI::App& cmd, SoakOptions& out) {
  cmd.add_option("--frames", out.frames, "frames to run")
      ->check(CLI::Range(uint64_t{1}, uint64_t{100'000'000}))
      ->capture_default_str();
  cmd.add_option("--seed", out.seed, "seed of the random numbers and of the player's choices")->capture_default_str();
  cmd.add_option("--data-dir", out.dataDir, "folder of the player's store (default: a fresh install in memory)");
  cmd.add_option("--fps", out.fps, "frames per second of game time")
      ->check(CLI::Range(10, 1000))
      ->capture_default_str();
  cmd.add_option("--warmup", out.warmup, "frame of the warm-up memory reading (default: a tenth of the run)");
  cmd.add_option("--max-growth-kb", out.maxGrowthKb,
                 "fail when resident memory grows by more than this after the warm-up (default: report only)");
  cmd.add_option("--trace-from", out.traceFrom, "write the player's actions and the log to stderr from this frame on");
}

namespace {

// Resident memory of this process in KiB, from /proc/self/statm (0 where there is none).
long long residentKb() {
  // The first two fields are the total and the resident size in pages. With pages of 4096 bytes
  // each counts 4 KiB, so 2500 resident pages give 10000.
  std::ifstream in("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(in >> pages >> resident)) return 0;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// reload and frame index this table with draws that assume four entries; change their bounds
// together with it.
const char* const kScenes[] = {"Splash", "MainMenuLive", "GamePlayAnimals", "WinterScene"};

// A finger of the restless player: down somewhere, wandering, lifted again.
struct Finger {
  int id = 0;
  bool down = false;
  engine::Vec2 at{0.0f};
};

// One run's player, driver and tallies. The engine reference points into driver_, so driver_ must
// stay declared before engine_: members are initialised in the order of their declaration.
class Soak {
 public:
  // The player's generator gets a seed derived from the engine's, 1 * 7919 + 17 = 7936 for seed 1,
  // so the two do not start from the same number.
  explicit Soak(const SoakOptions& o)
      : options_(o), driver_(driveOptions(o)), engine_(driver_.engine()), rng_(o.seed * 7919 + 17) {
    for (int i = 0; i < 3; ++i) fingers_.push_back({10 + i});
  }

  int run() {
    // Without an option a run of 100000 frames reads at 10000, and one of 5000 at the floor of
    // 1000.
    const uint64_t warmup = options_.warmup ? options_.warmup : std::max<uint64_t>(1000, options_.frames / 10);
    if (!driver_.execute("load Splash").ok) {
      std::cerr << "wildpath soak: the first scene does not load\n";
      return 2;
    }
    // Take the starting scene and progress before the first frame, since a store from a data
    // folder may already hold cash that the first comparison has to start from.
    noteScene();
    readProgress(progress_);
    long long rssWarm = 0, rssPeak = 0;
    for (uint64_t f = 0; f < options_.frames; ++f) {
      act();
      frame();
      // A run shorter than the warm-up takes its reading at its last frame instead, so the growth
      // is never measured against zero for want of a reading.
      if (f + 1 == warmup || (f + 1 < warmup && f + 1 == options_.frames)) rssWarm = residentKb();
      // The peak is sampled every 1024 frames and at the end, so a shorter spike between samples
      // does not show.
      if ((f & 1023) == 0 || f + 1 == options_.frames) rssPeak = std::max(rssPeak, residentKb());
    }
    const long long rssEnd = residentKb();
    rssPeak = std::max(rssPeak, rssEnd);
    // Judged before the line is put together, so that this failure is in its count too.
    if (options_.maxGrowthKb >= 0 && rssEnd - rssWarm > options_.maxGrowthKb)
      violation("resident memory grew by " + std::to_string(rssEnd - rssWarm) + " KiB after the warm-up");

    nlohmann::ordered_json line;
    line["frames"] = engine_.time().frameCount;
    line["seed"] = options_.seed;
    line["game_seconds"] = static_cast<long long>(engine_.time().unscaledTime);
    line["scenes_visited"] = visits_;
    nlohmann::ordered_json scenes = nlohmann::ordered_json::object();
    for (const auto& [name, n] : sceneVisits_) scenes[name] = n;
    line["scenes"] = scenes;
    line["levels_played"] = levelsPlayed_;
    line["reloads"] = reloads_;
    line["quits"] = quits_;
    line["presses"] = presses_;
    line["touches"] = touches_;
    line["keys"] = keys_;
    line["interstitials"] = interstitials_;
    line["videos"] = videos_;
    line["ad_fill_changes"] = fillChanges_;
    line["wins"] = wins_;
    line["purchases"] = purchases_;
    line["log_lines"] = logLines_;
    line["violations"] = violations_;
    line["rss_warmup_kb"] = rssWarm;
    line["rss_end_kb"] = rssEnd;
    line["rss_peak_kb"] = rssPeak;
    line["cash"] = engine_.prefs().getInt(keys::Cash);
    line["level_comp"] = engine_.prefs().getInt(keys::LevelComp);
    std::cout << line.dump() << std::endl;
    return violations_ == 0 ? 0 : 1;
  }

 private:
  struct Progress {
    int cash = 0;
    int levelComp = 0;
    std::vector<std::string> owned;  // ownership keys holding 1
  };

  static DriveOptions driveOptions(const SoakOptions& o) {
    DriveOptions d;
    d.dataDir = o.dataDir;
    d.seed = o.seed;
    d.fps = o.fps;
    return d;
  }

  // The player's choices draw from one generator in call order. Adding, removing or reordering a
  // draw changes everything after it, and a seed noted from an earlier run then no longer replays
  // that run.
  bool chance(float p) { return rng_.value() < p; }
  void trace(const std::string& what) {
    if (options_.traceFrom && engine_.time().frameCount >= options_.traceFrom)
      std::cerr << "[" << engine_.time().frameCount << " " << engine_.activeSceneName() << "] " << what << "\n";
  }
  // Callers use the result as an index into n entries, so n itself must stay excluded.
  int pick(int n) { return rng_.range(0, n); }

  // Only the first 50 are written out, but all are counted, so a fault repeated in each frame
  // cannot flood stderr or hide the total.
  void violation(const std::string& what) {
    ++violations_;
    if (violations_ <= 50)
      std::cerr << "wildpath soak: frame " << engine_.time().frameCount << " (" << engine_.activeSceneName()
                << "): " << what << "\n";
  }

  // ---- what the player does before a frame --------------------------------------------------

  void act() {
    // While the bot hunts, new random touches come at a tenth of the rate and presses at 0.004 a
    // frame instead of 0.03, so that the noise does not drown its aim.
    const bool hunting = bot_ && engine_.activeSceneName() == "GamePlayAnimals";
    moveFingers(hunting ? 0.1f : 1.0f);
    if (hunting)
      for (const engine::Touch& t : bot_->touches()) queue(t);
    pressKeys();
    if (chance(hunting ? 0.004f : 0.03f)) press();
    handleAds();
    // On average 100000 frames bring some 25 reloads and 10 ad faults.
    if (chance(1.0f / 4000.0f)) reload();
    if (chance(1.0f / 10000.0f)) faultAds();
  }

  void queue(const engine::Touch& t) {
    driver_.queueTouch(t);
    ++touches_;
  }

  engine::Vec2 anywhere() {
    const float w = static_cast<float>(engine_.input().screenWidth());
    const float h = static_cast<float>(engine_.input().screenHeight());
    // Now and then a finger at the very edge or past it, as a bezel or a bad driver reports.
    if (chance(0.02f)) return {rng_.range(-0.1f * w, 1.1f * w), rng_.range(-0.1f * h, 1.1f * h)};
    // Items in braces are evaluated left to right, so x is drawn before y with every compiler.
    return {rng_.range(0.0f, w), rng_.range(0.0f, h)};
  }

  // Each finger queues at most one touch a frame. The rate scales only what a raised finger does;
  // one already down goes on at full pace and lifts with a chance of 0.05, after some 20 frames on
  // average.
  void moveFingers(float rate) {
    for (Finger& f : fingers_) {
      if (!f.down) {
        if (chance(0.02f * rate)) {
          f.down = true;
          f.at = anywhere();
          queue({f.id, f.at, engine::TouchPhase::Began});
        } else if (chance(0.0005f * rate)) {
          // A phase for a finger that never went down: platforms do send these.
          queue({f.id, anywhere(), chance(0.5f) ? engine::TouchPhase::Moved : engine::TouchPhase::Ended});
        }
        continue;
      }
      if (chance(0.05f)) {
        f.down = false;
        queue({f.id, f.at, chance(0.9f) ? engine::TouchPhase::Ended : engine::TouchPhase::Canceled});
      } else if (chance(0.5f)) {
        // One draw a statement, y first: arguments come in whatever order the compiler picks.
        const float dy = rng_.range(-40.0f, 40.0f);
        const float dx = rng_.range(-40.0f, 40.0f);
        // The position is not clamped, so a dragged finger can wander off the screen.
        f.at += engine::Vec2(dx, dy);
        queue({f.id, f.at, engine::TouchPhase::Moved});
      } else {
        queue({f.id, f.at, engine::TouchPhase::Stationary});
      }
    }
  }

  void pressKeys() {
    engine::Input& in = engine_.input();
    // Old keys are counted down before new ones are pressed. A key held for 1 is therefore still
    // down in the coming frame and goes up at the next call.
    for (auto& [key, held] : heldKeys_) {
      if (held > 0 && --held == 0) in.setKey(key, false);
    }
    auto hold = [&](engine::Key key) {
      trace(key == engine::Key::Escape ? "key Escape" : "key Home");
      in.setKey(key, true);
      heldKeys_[key] = 1 + pick(5);
      ++keys_;
    };
    if (chance(0.002f)) hold(engine::Key::Escape);
    if (chance(0.0004f)) hold(engine::Key::Home);
    if (chance(0.001f)) in.setButton("Jump", chance(0.5f));
  }

  // Every control a player could use now.
  struct Control {
    // One of the three pointers is set and the other two are null; press tests them in this order.
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Slider* slider = nullptr;
  };

  // The list is gathered anew at each call, because a press or a frame may change the scene and
  // with it what is usable.
  std::vector<Control> usableControls() {
    std::vector<Control> out;
    for (auto* b : engine_.findObjectsOfType<engine::Button>())
      if (b->usable()) out.push_back({b, nullptr, nullptr});
    for (auto* t : engine_.findObjectsOfType<engine::Toggle>())
      if (t->usable()) out.push_back({nullptr, t, nullptr});
    for (auto* s : engine_.findObjectsOfType<engine::Slider>())
      if (s->usable()) out.push_back({nullptr, nullptr, s});
    return out;
  }

  void press() {
    std::vector<Control> controls = usableControls();
    if (controls.empty()) return;
    Control c = controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))];
    engine::SceneObject& o = c.button ? c.button->object() : c.toggle ? c.toggle->object() : c.slider->object();
    // Copied before the press, so the messages below do not need the object to survive its own
    // click.
    const std::string path = o.path();
    Progress before;
    // Read right before and after the press, so that any difference belongs to this control alone.
    readProgress(before);
    ++presses_;
    trace("press " + path);
    if (c.button) {
      c.button->click();
    } else if (c.toggle) {
      c.toggle->flip();
    } else {
      const float lo = c.slider->minValue, hi = c.slider->maxValue, span = hi - lo;
      // The value may lie a fifth of the span past either end: a slider from 0 to 1 is sent -0.2
      // to 1.2.
      c.slider->slide(rng_.range(lo - 0.2f * span, hi + 0.2f * span));
    }
    Progress after;
    readProgress(after);
    // Only the purchase confirmation spends cash, and it always buys the rifle it spends it on.
    const bool confirm = path.size() >= 4 && path.compare(path.size() - 4, 4, "/Yes") == 0 &&
                         path.find("ConfirmBuy") != std::string::npos;
    const bool spent = after.cash < before.cash;
    // Rifle 0 is handed over free when the store opens; every other rifle has a price.
    bool bought = false;
    // A rifle counts as bought when its key is owned now and was not before the press.
    for (const std::string& k : after.owned)
      if (k != keys::buyGun(0) && std::find(before.owned.begin(), before.owned.end(), k) == before.owned.end())
        bought = true;
    // Cash and rifle must change together, and only through the confirmation. If cash goes from
    // 500 to 200 on its Yes and a new rifle key appears, all three checks pass and one purchase is
    // counted.
    if (spent && !confirm) violation("pressing " + path + " lowered the cash");
    if (spent && !bought) violation("pressing " + path + " took the cash without a rifle");
    if (bought && !spent) violation("pressing " + path + " gave a rifle without the cash");
    if (spent && bought) ++purchases_;
    checkProgress(after, "pressing " + path);
    // Without this the next frame would compare with the cash from before the press and report a
    // proper purchase as a loss.
    progress_ = after;
  }

  // A full-screen ad stays up for a while; then the player closes it, or watches or skips the video.
  void handleAds() {
    auto& network = engine_.service<kit::AdNetwork>();
    auto& videos = engine_.service<kit::VideoAds>();
    if (network.showingInterstitial()) {
      // The flag makes one ad count once and draw its closing frame once, however many frames it
      // stays up.
      if (!interstitialUp_) {
        interstitialUp_ = true;
        ++interstitials_;
        // Usually under 240 frames, 4 s at 60 fps, but one ad in ten may stay for up to 3000.
        closeAt_ = engine_.time().frameCount + static_cast<uint64_t>(pick(chance(0.1f) ? 3000 : 240));
      }
      if (engine_.time().frameCount >= closeAt_) {
        trace("close the interstitial");
        network.close();
      }
    } else {
      interstitialUp_ = false;
    }
    if (videos.showingVideo()) {
      if (!videoUp_) {
        videoUp_ = true;
        ++videos_;
        videoEndAt_ = engine_.time().frameCount + static_cast<uint64_t>(pick(chance(0.1f) ? 3000 : 600));
      }
      if (engine_.time().frameCount >= videoEndAt_) {
        const bool watched = chance(0.5f);
        trace(watched ? "watch the video to the end" : "skip the video");
        if (watched)
          videos.finish();
        else
          videos.skip();
      }
    } else {
      videoUp_ = false;
    }
  }

  // The network's moods: no fill for a while, failing loads, events and results repeated in
  // bursts, videos that never end by themselves, slow loads.
  void faultAds() {
    auto& network = engine_.service<kit::AdNetwork>();
    auto& videos = engine_.service<kit::VideoAds>();
    ++fillChanges_;
    trace("ad fault");
    // Most cases switch between a normal and a faulty setting, so a fault lasts until a later draw
    // happens to undo it.
    switch (pick(6)) {
      case 0:
        network.fill = !network.fill;
        break;
      case 1:
        videos.fill = !videos.fill;
        break;
      case 2:
        videos.videoLength = videos.videoLength > 0.0f ? 0.0f : 15.0f;
        break;
      case 3:
        network.loadErrorRate = network.loadErrorRate > 0.0f ? 0.0f : rng_.range(0.2f, 1.0f);
        break;
      case 4:
        network.duplicateEvents = pick(3);
        videos.duplicateResults = pick(3);
        break;
      default:
        network.loadDelay = chance(0.5f) ? 0.5f : rng_.range(0.0f, 20.0f);
        break;
    }
  }

  void reload() {
    ++reloads_;
    // 0 to 3 choose from the table and 4 loads the current scene again.
    const int which = pick(5);
    std::string name = which < 4 ? kScenes[which] : engine_.activeSceneName();
    // The level is stored before the load is requested.
    if (name == "GamePlayAnimals") engine_.prefs().setInt(keys::LevelNumber, 1 + pick(10));
    trace("reload " + name);
    // Half the loads at the end of a frame as the game asks for them, half at once as the driver does.
    if (chance(0.5f))
      engine_.loadScene(name);
    else
      driver_.execute("load " + name);
  }

  // ---- a frame and what must hold after it --------------------------------------------------

  void frame() {
    // This is the state after the last frame or press, so a fall found below happened during this
    // step.
    Progress before = progress_;
    driver_.stepFrames(1);
    if (engine_.quitRequested()) {
      // Home or the exit dialog's Yes: on a phone the app goes; here the player comes back to
      // another scene.
      ++quits_;
      // The request is cleared so that the same quit is not counted again in the next frame.
      engine_.clearQuitRequest();
      engine_.loadScene(kScenes[pick(4)]);
    }
    noteScene();
    drainLog();
    readProgress(progress_);
    if (progress_.cash < before.cash)
      violation("the cash fell from " + std::to_string(before.cash) + " to " + std::to_string(progress_.cash) +
                " in a frame");
    checkProgress(progress_, "a frame");
    countWins();
    if (engine_.service<kit::AdNetwork>().showingInterstitial() && engine_.service<kit::VideoAds>().showingVideo())
      violation("an interstitial and a video are on screen at once");
    checkWayOn();
  }

  void noteScene() {
    engine::Scene* s = engine_.activeScene();
    // A scene is recognised by the id of its first object, not by its name, so loading the same
    // scene again counts as a new visit. It is 0 when there is no scene or it is empty.
    uint64_t id = s && !s->objects().empty() ? s->objects().front()->id() : 0;
    if (id == sceneId_) return;
    sceneId_ = id;
    ++visits_;
    ++sceneVisits_[engine_.activeSceneName()];
    stuckFrames_ = 0;
    if (engine_.activeSceneName() == "GamePlayAnimals") {
      ++levelsPlayed_;
      // Half the levels are hunted in earnest, so wins, payouts and unlocks come round too.
      bot_ = chance(0.5f) ? std::make_unique<HunterBot>(engine_) : nullptr;
    } else {
      bot_.reset();
    }
  }

  void drainLog() {
    for (const std::string& line : engine_.log().takeLines()) {
      ++logLines_;
      trace("log: " + line);
      // Searching backwards from position 0 can match only at the start of the line.
      if (line.rfind("Binding to missing operation", 0) == 0) violation(line);
    }
  }

  void countWins() {
    engine::SceneObject* o = engine_.find("GameManager");
    gameManager* gm = o ? o->getComponent<gameManager>() : nullptr;
    // The mission stays completed for many frames, so only the change from not won to won counts.
    // A scene without the manager reads as not won and readies the next count.
    const bool won = gm && gm->isMissionCompleted && !gameManager::gameOver(engine_);
    if (won && !won_) ++wins_;
    won_ = won;
  }

  void readProgress(Progress& p) {
    engine::Preferences& prefs = engine_.prefs();
    p.cash = prefs.getInt(keys::Cash);
    p.levelComp = prefs.getInt(keys::LevelComp);
    // Emptied first, since the same record is filled again every frame.
    p.owned.clear();
    for (int i = 0; i < 16; ++i)
      if (prefs.getInt(keys::buyGun(i)) == 1) p.owned.push_back(keys::buyGun(i));
  }

  // Progress only grows: the unlock counter never falls or passes 12, a rifle once owned stays owned.
  void checkProgress(const Progress& now, const std::string& when) {
    // The comparison is with the highest value ever seen, not the last one, so a drop is reported
    // at each check until it is made good. Lost rifles are treated the same way.
    if (now.levelComp < highestComp_)
      violation(when + " lowered Level_Comp from " + std::to_string(highestComp_) + " to " +
                std::to_string(now.levelComp));
    if (now.levelComp > 12) violation(when + " raised Level_Comp to " + std::to_string(now.levelComp));
    highestComp_ = std::max(highestComp_, now.levelComp);
    for (const std::string& k : everOwned_)
      if (std::find(now.owned.begin(), now.owned.end(), k) == now.owned.end()) violation(when + " lost " + k);
    for (const std::string& k : now.owned)
      if (std::find(everOwned_.begin(), everOwned_.end(), k) == everOwned_.end()) everOwned_.push_back(k);
  }

  // A player must always have a way on: a control to press, an ad to close, or a scene that moves
  // on by itself within a minute.
  void checkWayOn() {
    // Looks at one frame in 16, which is why the counter below grows by 16.
    if ((engine_.time().frameCount & 15) != 0) return;
    const bool adUp =
        engine_.service<kit::AdNetwork>().showingInterstitial() || engine_.service<kit::VideoAds>().showingVideo();
    if (adUp || !usableControls().empty()) {
      stuckFrames_ = 0;
      return;
    }
    stuckFrames_ += 16;
    // The limit is rounded down to a multiple of 16, or the equality might never hold: at 50 fps
    // 3000 becomes 2992. Testing for equality reports each stall once.
    if (stuckFrames_ == static_cast<uint64_t>(60 * options_.fps) / 16 * 16)
      violation("no control to press and no ad to close for a minute");
  }

  // A reference, so the caller's options must outlive the run.
  const SoakOptions& options_;
  Driver driver_;
  engine::Engine& engine_;
  engine::Random rng_;
  std::vector<Finger> fingers_;
  // Frames left for each key; 0 means it is up, and the entry stays.
  std::map<engine::Key, int> heldKeys_;
  std::unique_ptr<HunterBot> bot_;
  Progress progress_;
  int highestComp_ = 0;
  std::vector<std::string> everOwned_;
  uint64_t sceneId_ = 0;
  uint64_t stuckFrames_ = 0;
  bool interstitialUp_ = false, videoUp_ = false, won_ = false;
  uint64_t closeAt_ = 0, videoEndAt_ = 0;
  std::map<std::string, long long> sceneVisits_;
  long long visits_ = 0, levelsPlayed_ = 0, reloads_ = 0, quits_ = 0, presses_ = 0, touches_ = 0, keys_ = 0;
  long long interstitials_ = 0, videos_ = 0, fillChanges_ = 0, wins_ = 0, purchases_ = 0, logLines_ = 0;
  long long violations_ = 0;
};

}  // namespace

// An exception from the set-up or any frame ends the run with 2, and no JSON line is printed.
int runSoak(const SoakOptions& options) {
  try {
    Soak soak(options);
    return soak.run();
  } catch (const std::exception& e) {
    std::cerr << "wildpath soak: " << e.what() << std::endl;
    return 2;
  }
}

}  // namespace wildpath
