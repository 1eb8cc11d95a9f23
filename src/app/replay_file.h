// A recorded hunt: what the game started from and each frame's input, in a compact versioned
// file (docs/replay.md has the layout). The engine is deterministic for a seed and the frame
// times, so these replay the hunt exactly; a state digest every 60 frames tells where a replay
// parts from the recording.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/held_buttons.h"
#include "platform/engine/engine.h"

namespace wildpath {

/// The version this build writes, and the oldest it plays: version 3 steps the ground animals in
/// one pass over arrays, so a hunt recorded by an older game parts from its recording here.
/// Version 4 keeps the screen's device (its pixels per CSS pixel and whether it is touched), which
/// places the touch controls; a version 3 file was recorded on a desktop's.
inline constexpr uint16_t kReplayVersion = 4;
inline constexpr uint16_t kOldestReplayVersion = 3;

/// The most a file may ask a reader to hold. A frame read costs about 150 bytes of memory
/// however few bytes it takes in the file, so the frames are counted: 2^22 is over 19 hours at 60
/// frames a second. The stored values and the actions are counted for the same reason.
inline constexpr uint64_t kMaxReplayFrames = uint64_t{1} << 22;
inline constexpr uint64_t kMaxReplayActions = uint64_t{1} << 20;
inline constexpr uint64_t kMaxReplayStoredValues = uint64_t{1} << 16;

/// A file that cannot be read: names the byte offset and what was expected there.
struct ReplayError : std::runtime_error {
  ReplayError(size_t at, const std::string& expected, const std::string& found = {});
  size_t offset;
};

/// A player action of a frame, with the widget's path in place of the object.
struct ReplayAction {
  engine::PlayerAction::Kind kind = engine::PlayerAction::Kind::Click;
  std::string name;
  float value = 0.0f;
  bool flag = false;
  bool operator==(const ReplayAction&) const = default;
};

/// What the game shows of itself at a frame's end: enough to tell a replay that went its own way.
struct StateDigest {
  std::string scene;
  float position[3] = {0.0f, 0.0f, 0.0f};
  int kills = 0;
  int cash = 0;
  bool operator==(const StateDigest&) const = default;
};

struct ReplayFrame {
  /// Unscaled seconds of the frame.
  float dt = 0.0f;
  int width = 0, height = 0;
  std::vector<engine::Touch> touches;
  bool escape = false, home = false;
  /// The virtual buttons held, sorted by name (shared with the frames around that hold the same).
  HeldButtons buttons;
  /// What the player did before the frame, in order.
  std::vector<ReplayAction> actions;
  /// Every 60th frame: the state at its end.
  std::optional<StateDigest> digest;
};

/// The engine as a recording that begins in a running game found it (a hunt kept from its level's
/// start): where its random numbers stood and its clock.
struct ReplayStart {
  std::array<uint64_t, 4> random{};
  double time = 0.0, unscaledTime = 0.0;
  uint64_t frameCount = 0;
  float timeScale = 1.0f;
  bool operator==(const ReplayStart&) const = default;
};

struct Replay {
  uint16_t version = kReplayVersion;
  uint64_t seed = 1;
  int fps = 60;
  int width = 1920, height = 1080;
  /// The screen's device, as engine::Input::setDevice takes it.
  float pixelsPerCss = 1.0f;
  bool touchScreen = false;
  /// The window's frames: a scene that goes live in a frame starts at once after it.
  bool clientFrames = false;
  /// The player's store at the start.
  std::map<std::string, int> store;
  /// Unset: a fresh engine from the seed.
  std::optional<ReplayStart> start;
  std::vector<ReplayFrame> frames;
};

/// Appends frames to the file's bytes as they come; the header goes first.
class ReplayWriter {
 public:
  explicit ReplayWriter(const Replay& header);
  void add(const ReplayFrame& frame);
  /// The whole file: the bytes so far, the frame count and the checksum.
  std::string finish() const;
  uint32_t frames() const { return frames_; }

 private:
  std::string bytes_;
  uint32_t frames_ = 0;
  ReplayFrame last_;
};

/// Reads a whole file; throws ReplayError for a truncated, damaged or newer one.
Replay readReplay(std::string_view bytes);

}  // namespace wildpath
