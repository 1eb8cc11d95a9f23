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
#include "platform/engine/registry.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"
#include "state/settings.h"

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
  r.pixelsPerCss = 2.75f, r.touchScreen = true;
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
  EXPECT_EQ(out.pixelsPerCss, 2.75f);
  EXPECT_TRUE(out.touchScreen);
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
  // Stops one short of the whole file, which is valid, and starts at zero bytes, so the empty file
  // is tried too.
  for (size_t n = 0; n < good.size(); ++n) {
    try {
      wildpath::readReplay(good.substr(0, n));
      ADD_FAILURE() << "accepted the first " << n << " bytes";
    } catch (const ReplayError& e) {
      // The offset may equal n, the point where the bytes ran out: a file cut at 40 is reported at
      // byte 40.
      EXPECT_LE(e.offset, n);
      if (n >= 10) {
        EXPECT_NE(std::string(e.what()).find("cut short"), std::string::npos) << e.what();
      }
    }
  }
  for (size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    // XOR with a value other than zero changes the byte whatever it held. Even a byte inside a
    // number, where the changed value would still parse, has to be refused.
    bad[at] = static_cast<char>(bad[at] ^ 0x21);
    EXPECT_THROW(wildpath::readReplay(bad), ReplayError) << "byte " << at;
  }
}

TEST(ReplayFile, ErrorsNameTheOffsetAndWhatWasExpected) {
  const std::string good = wptest::rewrite(sample());
  struct Case {
    std::string bytes, message;
  };
  std::string newer = good, older = good, versionZero = good;
  newer[4] = 5;
  older[4] = 2;
  versionZero[4] = 0;
  auto rewriteWith = [](void (*change)(Replay&)) {
    Replay r = sample();
    change(r);
    return wptest::rewrite(r);
  };
  // The header up to the time scale: mark, version, length, seed, three vars, two flag bytes, the
  // random state, two times and the frame count (2401, two bytes).
  const size_t timeScaleAt = 4 + 2 + 4 + 8 + 1 + 2 + 2 + 1 + 1 + 32 + 8 + 8 + 2;
  const Case cases[] = {
      {"", "byte 0: expected the mark \"WPRP\" of a replay file"},
      {"hello, world", "byte 0: expected the mark \"WPRP\" of a replay file"},
      {newer,
       "byte 4: expected version 3 or 4, the ones this game plays (a newer game wrote this file), found version 5"},
      {older,
       "byte 4: expected version 3 or 4, the ones this game plays (an older game wrote this file), found version 2"},
      {versionZero, "byte 4: expected version 4, found version 0 (not a replay this game wrote)"},
      {good.substr(0, 40), "byte 40: expected the file's " + std::to_string(good.size()) + " bytes (it was cut short)"},
      {good + "!", "byte " + std::to_string(good.size()) + ": expected the end of the file, found more bytes"},
      {rewriteWith([](Replay& r) { r.start->timeScale = 3e38f; }),
       "byte " + std::to_string(timeScaleAt) + ": expected a time scale from 0 to 100, found 3e+38"},
      {rewriteWith([](Replay& r) { r.pixelsPerCss = 40.0f; }),
       "byte " + std::to_string(timeScaleAt + 4) + ": expected pixels per CSS pixel from 0.25 to 16, found 40"},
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

// Held buttons repeat for many frames: a file of 270 KB whose first frame holds 64 names of 4096
// bytes and whose 8,000 frames after it keep them would hold 2 GB if each frame kept its own copy.
TEST(ReplayFile, FramesThatKeepTheHeldButtonsShareThem) {
  Replay r;
  ReplayFrame held;
  held.dt = 1.0f / 60.0f, held.width = r.width, held.height = r.height;
  std::vector<std::string> names;
  for (int i = 0; i < 64; ++i) names.push_back(std::string(4095, 'a') + static_cast<char>('0' + i % 10 + i / 10));
  held.buttons = names;
  wildpath::ReplayWriter writer(r);
  for (int i = 0; i <= 8000; ++i) writer.add(held);
  ReplayFrame again = held;
  again.buttons = names;  // the same names in a list of their own: written again, read as the same
  again.escape = true;
  writer.add(again);
  const std::string bytes = writer.finish();
  ASSERT_LT(bytes.size(), 540000u);  // the names twice and a byte a frame
  const Replay out = wildpath::readReplay(bytes);
  ASSERT_EQ(out.frames.size(), 8002u);
  EXPECT_EQ(out.frames[0].buttons.names(), names);
  for (const ReplayFrame& f : out.frames) ASSERT_TRUE(f.buttons.shares(out.frames[0].buttons));
}

// What a file may ask a reader to hold is bounded; beyond it, one error names the byte.
TEST(ReplayFile, FileThatAsksForMoreThanAReaderHoldsIsRefusedAtTheByte) {
  using Kind = engine::PlayerAction::Kind;
  struct Case {
    const char* what;
    std::string bytes;
    size_t at;
    std::string message;
  };
  std::vector<Case> cases;
  {
    std::string forged = wptest::rewrite(sample());
    const size_t at = forged.size() - 8;
    const uint64_t count = wildpath::kMaxReplayFrames + 1;
    for (int i = 0; i < 4; ++i) forged[at + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    cases.push_back(
        {"frames", forged, at, "expected a frame count of at most 4194304, found " + std::to_string(count)});
  }
  {
    Replay r;
    for (uint64_t i = 0; i <= wildpath::kMaxReplayStoredValues; ++i) r.store["k" + std::to_string(i)] = 1;
    // After the screen, the two flag bytes and the device.
    const size_t at = 4 + 2 + 4 + 8 + 1 + 2 + 2 + 1 + 1 + 4 + 1;
    cases.push_back({"stored values", wptest::rewrite(r), at, "expected the number of stored values of at most 65536"});
  }
  {
    Replay r;
    ReplayFrame f;
    f.dt = 1.0f / 60.0f, f.width = r.width, f.height = r.height;
    f.actions.assign(4096, {Kind::AdClose, ""});
    wildpath::ReplayWriter writer(r);
    const uint64_t frames = wildpath::kMaxReplayActions / 4096 + 1;
    for (uint64_t i = 0; i < frames; ++i) writer.add(f);
    const std::string bytes = writer.finish();
    // Each frame is its tag, a two-byte count and a byte an action.
    const size_t at = bytes.size() - 8 - 4099 + 1;
    cases.push_back({"actions", bytes, at, "expected at most 1048576 actions in a file"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      wildpath::readReplay(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const ReplayError& e) {
      EXPECT_EQ(e.offset, c.at) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ReplayCorpus, EveryKeptFileIsReadOrRefusedCleanly) {
  const auto files = wptest::corpusFiles("replay");
  // Without this an empty corpus would pass, as the loop would have nothing to check.
  ASSERT_FALSE(files.empty());
  for (const auto& [name, bytes] : files) EXPECT_EQ(wptest::fuzzReplay(bytes), "") << name;
}

// A short session through the driver as a player plays it: the menu, level 1 opened with presses,
// a drag, a turn of the phone's gyro (fractions of a degree, passed on as the window passes them),
// and every full-screen ad closed as soon as it shows.
std::string recordSession() {
  wildpath::Driver driver;
  engine::Engine& e = driver.engine();
  wildpath::settings::write(e.prefs(), wildpath::settings::GyroAim, 2);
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
  run(1);
  e.notePlayerAction({Kind::Call, nullptr, 7.25f, "GyroYaw"});
  for (const auto& c : e.find("Player")->components()) engine::callOperation(*c, "GyroYaw", engine::Value(7.25f));
  run(600);
  return recorder.bytes();
}

TEST(ReplayPlayback, ASessionPlaysAgainToTheSameState) {
  const Replay replay = wildpath::readReplay(recordSession());
  size_t digests = 0;
  std::string lastScene;
  for (const ReplayFrame& f : replay.frames)
    if (f.digest) ++digests, lastScene = f.digest->scene;
  // Integer division: a last stretch shorter than kDigestEvery adds no digest.
  EXPECT_EQ(digests, replay.frames.size() / wildpath::kDigestEvery);
  EXPECT_EQ(lastScene, "GamePlayAnimals");
  std::ostringstream out, err;
  EXPECT_EQ(wildpath::playReplayHeadless(replay, out, err), 0) << err.str();
}

// A phone's hunt plays on the phone's layout wherever it is replayed: its touch controls stand
// where the player's fingers found them.
TEST(ReplayPlayback, AHuntPlaysOnTheDeviceItWasRecordedOn) {
  engine::Engine phone;
  phone.input().setDevice(3.0f, true);
  const Replay read = wildpath::readReplay(wildpath::ReplayRecorder(phone, 1, 60, true).bytes());
  engine::Engine desktop;
  wildpath::ReplayPlayer player(read, desktop);
  EXPECT_EQ(desktop.input().pixelsPerCss(), 3.0f);
  EXPECT_TRUE(desktop.input().touchScreen());
}

TEST(ReplayPlayback, NamesTheFirstFrameThatDiffers) {
  const Replay recorded = wildpath::readReplay(recordSession());
  struct Case {
    void (*change)(wildpath::StateDigest&);
    std::string said;
  } cases[] = {
      // A digest in the level that says the player had more cash than they had.
      {[](wildpath::StateDigest& d) { d.cash += 5; }, "cash"},
      // The file's own bytes are cleaned as the driver cleans what it echoes.
      {[](wildpath::StateDigest& d) { d.scene = std::string("Game\0Play\xFF", 10); },
       "scene GamePlayAnimals, recorded Game Play\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Replay replay = recorded;
    size_t at = replay.frames.size() - 200;
    while (!replay.frames[at].digest) ++at;
    c.change(*replay.frames[at].digest);
    std::ostringstream out, err;
    EXPECT_EQ(wildpath::playReplayHeadless(replay, out, err), 3);
    EXPECT_NE(err.str().find("frame " + std::to_string(at) + " differs from the recording: " + c.said),
              std::string::npos)
        << err.str();
    EXPECT_EQ(err.str().find('\0'), std::string::npos);
  }
}

}  // namespace
