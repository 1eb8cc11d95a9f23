// Replay files: what is written reads back the same, every bad file is one clear error, and a
// recorded session plays again to the same state or names the first frame that differs.
#include <gtest/gtest.h>

#include <sstream>

#include "app/driver.h"
#include "app/replay_digest.h"
#include "app/replay_file.h"
#include "app/replay_levels.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "fuzz/corpus_files.h"
#include "fuzz/replay_entry.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"

namespace {

using wildpath::Replay;
using wildpath::ReplayAction;
using wildpath::ReplayError;
using wildpath::ReplayFrame;
using Kind = engine::PlayerAction::Kind;

Replay sample() {
  Replay r;
  r.seed = 0x123456789ABCDEFull;
  r.fps = 30;
  r.width = 800, r.height = 600;
  r.clientFrames = true;
  r.store = {{"Cash", 500}, {"Level_Comp", -7}};
  r.start = wildpath::ReplayStart{{1, 0xFFFFFFFFFFFFFFFFull, 3, 0}, 12.5, 40.25, 2401, 0.5f};
  ReplayFrame plain;
  plain.dt = 1.0f / 30.0f, plain.width = 800, plain.height = 600;
  r.frames.push_back(plain);
  ReplayFrame busy = plain;
  busy.dt = 0.0125f;
  busy.width = 1024, busy.height = 768;
  busy.touches = {{3, {10.5f, -2.25f}, engine::TouchPhase::Moved}, {-1, {0.0f, 1e6f}, engine::TouchPhase::Canceled}};
  busy.escape = true;
  busy.buttons = {"Jump"};
  busy.actions = {{Kind::Click, "Canvas/Menu/Play"},
                  {Kind::Flip, "Canvas/Settings/Music"},
                  {Kind::Slide, "Canvas/HUD/Zoom", 2.5f},
                  {Kind::Load, "Splash", 0.0f, true},
                  {Kind::AdClose, ""},
                  {Kind::VideoSkip, ""},
                  {Kind::Call, "ZoomStep", -3.0f, false}};
  busy.digest = wildpath::StateDigest{"GamePlayAnimals", {1.0f, 2.0f, -3.5f}, 4, 1200};
  r.frames.push_back(busy);
  ReplayFrame after = busy;  // keeps the held keys and the screen; no touches, no actions
  after.touches.clear(), after.actions.clear(), after.digest.reset();
  r.frames.push_back(after);
  return r;
}

TEST(ReplayFile, ReadsBackWhatItWrote) {
  const Replay in = sample();
  const Replay out = wildpath::readReplay(wptest::rewrite(in));
  EXPECT_EQ(out.seed, in.seed);
  EXPECT_EQ(out.fps, 30);
  EXPECT_EQ(out.width, 800);
  EXPECT_TRUE(out.clientFrames);
  EXPECT_EQ(out.store, in.store);
  EXPECT_EQ(out.start, in.start);
  ASSERT_EQ(out.frames.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const ReplayFrame &a = in.frames[i], &b = out.frames[i];
    EXPECT_EQ(b.dt, a.dt) << i;
    EXPECT_EQ(b.width, a.width) << i;
    EXPECT_EQ(b.height, a.height) << i;
    ASSERT_EQ(b.touches.size(), a.touches.size()) << i;
    for (size_t t = 0; t < a.touches.size(); ++t) {
      EXPECT_EQ(b.touches[t].fingerId, a.touches[t].fingerId);
      EXPECT_EQ(b.touches[t].position, a.touches[t].position);
      EXPECT_EQ(b.touches[t].phase, a.touches[t].phase);
    }
    EXPECT_EQ(b.escape, a.escape) << i;
    EXPECT_EQ(b.buttons, a.buttons) << i;
    EXPECT_EQ(b.actions, a.actions) << i;
    EXPECT_EQ(b.digest, a.digest) << i;
  }
}

// Cut short anywhere, or with any one byte changed, a file is refused with an offset inside it.
TEST(ReplayFile, EveryCutAndEveryDamagedByteIsOneClearError) {
  const std::string good = wptest::rewrite(sample());
  for (size_t n = 0; n < good.size(); ++n) {
    try {
      wildpath::readReplay(good.substr(0, n));
      ADD_FAILURE() << "accepted the first " << n << " bytes";
    } catch (const ReplayError& e) {
      EXPECT_LE(e.offset, n);
      if (n >= 10) {
        EXPECT_NE(std::string(e.what()).find("cut short"), std::string::npos) << e.what();
      }
    }
  }
  for (size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x21);
    EXPECT_THROW(wildpath::readReplay(bad), ReplayError) << "byte " << at;
  }
}

TEST(ReplayFile, ErrorsNameTheOffsetAndWhatWasExpected) {
  const std::string good = wptest::rewrite(sample());
  struct Case {
    std::string bytes, message;
  };
  std::string newer = good, older = good;
  newer[4] = 4;
  older[4] = 2;
  const Case cases[] = {
      {"", "byte 0: expected the mark \"WPRP\" of a replay file"},
      {"hello, world", "byte 0: expected the mark \"WPRP\" of a replay file"},
      {newer,
       "byte 4: expected version 3, the only one this game plays (a newer game wrote this file), found version 4"},
      {older,
       "byte 4: expected version 3, the only one this game plays (an older game wrote this file), found version 2"},
      {good.substr(0, 40), "byte 40: expected the file's " + std::to_string(good.size()) + " bytes (it was cut short)"},
      {good + "!", "byte " + std::to_string(good.size()) + ": expected the end of the file, found more bytes"},
  };
  for (const Case& c : cases) {
    try {
      wildpath::readReplay(c.bytes);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const ReplayError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
  }
}

TEST(ReplayCorpus, EveryKeptFileIsReadOrRefusedCleanly) {
  const auto files = wptest::corpusFiles("replay");
  ASSERT_FALSE(files.empty());
  for (const auto& [name, bytes] : files) EXPECT_EQ(wptest::fuzzReplay(bytes), "") << name;
}

// A short session through the driver as a player plays it: the menu, level 1 opened with presses,
// a drag, and every full-screen ad closed as soon as it shows.
std::string recordSession() {
  wildpath::Driver driver;
  engine::Engine& e = driver.engine();
  wildpath::ReplayRecorder recorder(e, 1, driver.fps(), false);
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      driver.stepFrames(1);
      if (e.service<kit::AdNetwork>().showingInterstitial()) e.service<kit::AdNetwork>().close();
      if (e.service<kit::VideoAds>().showingVideo()) e.service<kit::VideoAds>().skip();
    }
  };
  auto execute = [&](const char* line) {
    wildpath::DriverReply reply = driver.execute(line);
    EXPECT_TRUE(reply.ok) << line << ": " << reply.text;
  };
  execute("load Splash");
  for (int i = 0; i < 1800 && e.activeSceneName() != "MainMenuLive"; ++i) run(1);
  run(10);
  execute("press Canvas/MainMenu/Play");
  run(5);
  execute("press Canvas/LevelSelection/Levels/Level1");
  for (int i = 0; i < 1800 && e.activeSceneName() != "GamePlayAnimals"; ++i) run(1);
  run(10);
  execute("press Canvas/HUD/Objective/Start");
  execute("touch 1 began 900 500");
  run(1);
  execute("touch 1 moved 950 520");
  run(600);
  return recorder.bytes();
}

TEST(ReplayPlayback, ASessionPlaysAgainToTheSameState) {
  const Replay replay = wildpath::readReplay(recordSession());
  size_t digests = 0;
  std::string lastScene;
  for (const ReplayFrame& f : replay.frames)
    if (f.digest) ++digests, lastScene = f.digest->scene;
  EXPECT_EQ(digests, replay.frames.size() / wildpath::kDigestEvery);
  EXPECT_EQ(lastScene, "GamePlayAnimals");
  std::ostringstream out, err;
  EXPECT_EQ(wildpath::playReplayHeadless(replay, out, err), 0) << err.str();
}

TEST(ReplayPlayback, NamesTheFirstFrameThatDiffers) {
  Replay replay = wildpath::readReplay(recordSession());
  // A digest in the level that says the player had more cash than they had.
  size_t at = replay.frames.size() - 200;
  while (!replay.frames[at].digest) ++at;
  replay.frames[at].digest->cash += 5;
  std::ostringstream out, err;
  EXPECT_EQ(wildpath::playReplayHeadless(replay, out, err), 3);
  EXPECT_NE(err.str().find("frame " + std::to_string(at) + " differs from the recording: cash"), std::string::npos)
      << err.str();
}

}  // namespace
