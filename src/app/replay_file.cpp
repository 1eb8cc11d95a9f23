/*
 * Packs a recorded hunt into a compact byte string and rebuilds it, refusing input that breaks the
 * format with the byte offset where it went wrong. The layout is a header, then frames stored as
 * changes from the frame before, then a frame count and a checksum. ReplayWriter writes the header
 * when constructed, appends frames with add and seals a copy in finish; readReplay walks the same
 * layout through Reader. The two sides must agree field by field, so a change to one needs the
 * same change in the other and a version check for older files.
 */
#include "app/replay_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace wildpath {

namespace {

constexpr char kMagic[4] = {'W', 'P', 'R', 'P'};
constexpr size_t kMaxText = 4096;

// A frame's tag byte says what follows; a frame like the one before it is one byte.
enum : uint8_t {
  kDt = 1,
  kScreen = 2,
  kTouches = 4,
  kHeld = 8,
  kActions = 16,
  kDigest = 32,
  // The sum of the six flags above, 1+2+4+8+16+32. A new flag must be added here too, or
  // readReplay refuses the frames that carry it.
  kTagBits = 63,
};

// Float bits by copy: the browser build's library has no std::bit_cast.
uint32_t floatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
float bitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// The common reflected CRC-32, one bit at a time. 0u - (c & 1u) is all ones when the low bit is
// set and zero otherwise, so the polynomial is mixed in without a branch. The text "123456789"
// gives CBF43926.
uint32_t crc32(std::string_view s) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Seven bits a byte, lowest first, with the top bit set while more follow. 300 becomes AC 02: its
// low seven bits are 2C, marked with 80, and 300 >> 7 is 2. Values below 128, zero included, take
// one byte.
void putVar(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
// Zigzag: the sign moves to the lowest bit so that small negative numbers stay short. 0, -1, 1, -2
// become 0, 1, 2, 3; a plain cast of -1 would take ten bytes.
void putInt(std::string& out, int64_t v) {
  putVar(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}
// Lowest byte first whatever the machine's own order, so a file reads the same everywhere.
void putFixed(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putFloat(std::string& out, float f) { putFixed(out, floatBits(f), 4); }
void putDouble(std::string& out, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  putFixed(out, u, 8);
}
void putText(std::string& out, std::string_view s) {
  putVar(out, s.size());
  out.append(s);
}

// A cursor that moves forward over bytes it does not own; they must outlive it. Each `what` names
// the value being read, for the error's text.
class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}
  size_t at() const { return at_; }
  size_t left() const { return b_.size() - at_; }

  uint64_t fixed(int bytes, const char* what) {
    need(static_cast<size_t>(bytes), what);
    uint64_t v = 0;
    // The inner cast to unsigned char matters: where char is signed, a byte from 80 up would
    // otherwise widen to a negative number and set the higher bits of v.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(b_[at_ + i])) << (8 * i);
    at_ += static_cast<size_t>(bytes);
    return v;
  }
  uint64_t var(const char* what) {
    const size_t start = at_;
    uint64_t v = 0;
    // The shifts run 0, 7, ... 63, ten bytes in all, enough for 64 bits. If the tenth byte still
    // says more follow, the loop ends and the number is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      need(1, what);
      auto byte = static_cast<unsigned char>(b_[at_++]);
      v |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return v;
    }
    throw ReplayError(start, what, "a number longer than ten bytes");
  }
  uint64_t count(const char* what, uint64_t max) {
    // Kept from before the read, so the error points at the number's first byte and not past it.
    // The other checked reads do the same.
    const size_t start = at_;
    uint64_t n = var(what);
    if (n > max) throw ReplayError(start, std::string(what) + " of at most " + std::to_string(max), std::to_string(n));
    return n;
  }
  int integer(const char* what, int64_t min, int64_t max) {
    const size_t start = at_;
    uint64_t z = var(what);
    // Undoes putInt's zigzag: 3 is 1 ^ -1, which is -2, and 4 is 2 ^ 0, which is 2.
    int64_t v = static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
    if (v < min || v > max)
      throw ReplayError(start, std::string(what) + " from " + std::to_string(min) + " to " + std::to_string(max),
                        std::to_string(v));
    // The range check above makes this cast lossless as long as the caller's limits fit an int.
    return static_cast<int>(v);
  }
  float number(const char* what) {
    const size_t start = at_;
    float f = bitsFloat(static_cast<uint32_t>(fixed(4, what)));
    // Refused here so that callers' range checks need not think of NaN, for which both v < min and
    // v > max are false.
    if (!std::isfinite(f)) throw ReplayError(start, std::string("a finite ") + what, "not a number");
    return f;
  }
  double seconds(const char* what) {
    const size_t start = at_;
    uint64_t u = fixed(8, what);
    double d;
    std::memcpy(&d, &u, 8);
    // Zero is accepted: a clock may stand at its start.
    if (!std::isfinite(d) || d < 0.0) throw ReplayError(start, std::string("a finite, positive ") + what);
    return d;
  }
  std::string text(const char* what) {
    size_t n = static_cast<size_t>(count(what, kMaxText));
    need(n, what);
    std::string s(b_.substr(at_, n));
    at_ += n;
    return s;
  }

 private:
  void need(size_t n, const char* what) {
    // Comparing with what is left, instead of adding n to the position, cannot overflow. The
    // offset given is the file's end, where the missing bytes should have begun.
    if (left() < n) throw ReplayError(b_.size(), what, "the end of the file");
  }
  std::string_view b_;
  size_t at_ = 0;
};

// One byte of kind, then the fields that kind uses. The byte is the engine's enumerator itself, so
// renumbering PlayerAction::Kind would change the meaning of recorded files.
void putAction(std::string& out, const ReplayAction& a) {
  using K = engine::PlayerAction::Kind;
  out.push_back(static_cast<char>(a.kind));
  switch (a.kind) {
    case K::Click:
    case K::Flip:
      putText(out, a.name);
      break;
    case K::Slide:
      putText(out, a.name), putFloat(out, a.value);
      break;
    case K::Load:
      putText(out, a.name), out.push_back(a.flag ? 1 : 0);
      break;
    case K::Call:
      putText(out, a.name), out.push_back(a.flag ? 1 : 0), putFloat(out, a.value);
      break;
    case K::AdClose:
    case K::VideoSkip:
      break;
  }
}

// The mirror of putAction: each kind must read the same fields in the same order, since nothing in
// the bytes marks where an action ends.
ReplayAction readAction(Reader& r) {
  using K = engine::PlayerAction::Kind;
  ReplayAction a;
  const size_t start = r.at();
  uint64_t kind = r.fixed(1, "an action");
  // Checked before the cast, so the switch below meets just the kinds it lists. Call is taken as
  // the last kind; one added after it needs this limit and the message raised.
  if (kind > static_cast<uint64_t>(K::Call))
    throw ReplayError(start, "an action kind from 0 to 6", std::to_string(kind));
  a.kind = static_cast<K>(kind);
  auto flag = [&] {
    const size_t at = r.at();
    uint64_t f = r.fixed(1, "a flag");
    if (f > 1) throw ReplayError(at, "a flag of 0 or 1", std::to_string(f));
    return f == 1;
  };
  switch (a.kind) {
    case K::Click:
    case K::Flip:
      a.name = r.text("a widget's path");
      break;
    case K::Slide:
      a.name = r.text("a slider's path"), a.value = r.number("slider value");
      break;
    case K::Load:
      a.name = r.text("a scene's name"), a.flag = flag();
      break;
    case K::Call:
      // The comma operator runs these reads left to right, which is the order putAction wrote them
      // in. As arguments of one function call they would have no fixed order.
      a.name = r.text("an operation"), a.flag = flag(), a.value = r.number("argument");
      break;
    case K::AdClose:
    case K::VideoSkip:
      break;
  }
  return a;
}

}  // namespace

// A screen's pixels per CSS pixel, as far as any screen goes (a browser zoomed out, a dense phone).
constexpr float kLeastPixelsPerCss = 0.25f, kMostPixelsPerCss = 16.0f;

// Gives texts such as "byte 18: expected a frame rate from 1 to 1000, found 0". An empty `found`
// leaves out the last part, and `offset` keeps the position as a number.
ReplayError::ReplayError(size_t at, const std::string& expected, const std::string& found)
    : std::runtime_error("byte " + std::to_string(at) + ": expected " + expected +
                         (found.empty() ? std::string() : ", found " + found)),
      offset(at) {}

// Writes the header of the current version in the order readReplay takes it. The limits are
// checked by the reader, not here; fps must not be 0, as it divides below.
ReplayWriter::ReplayWriter(const Replay& h) {
  bytes_.append(kMagic, 4);
  putFixed(bytes_, kReplayVersion, 2);
  // Holds the place of bytes 6 to 9, after four bytes of mark and two of version; finish fills it
  // in.
  putFixed(bytes_, 0, 4);  // the file's length, known at the end
  putFixed(bytes_, h.seed, 8);
  putVar(bytes_, static_cast<uint64_t>(h.fps));
  putVar(bytes_, static_cast<uint64_t>(h.width));
  putVar(bytes_, static_cast<uint64_t>(h.height));
  bytes_.push_back(h.clientFrames ? 1 : 0);
  // 1 says that the state of a running game follows, 0 that the hunt began with a fresh engine and
  // nothing follows.
  bytes_.push_back(h.start ? 1 : 0);
  if (h.start) {
    for (uint64_t s : h.start->random) putFixed(bytes_, s, 8);
    putDouble(bytes_, h.start->time), putDouble(bytes_, h.start->unscaledTime);
    putVar(bytes_, h.start->frameCount);
    putFloat(bytes_, h.start->timeScale);
  }
  putFloat(bytes_, h.pixelsPerCss);
  bytes_.push_back(h.touchScreen ? 1 : 0);
  putVar(bytes_, h.store.size());
  for (const auto& [key, value] : h.store) putText(bytes_, key), putInt(bytes_, value);
  // The imaginary frame before the first. readReplay starts from the same values, so a first frame
  // with the expected time and screen size need not store them.
  last_.dt = 1.0f / static_cast<float>(h.fps);
  last_.width = h.width;
  last_.height = h.height;
}

// Appends one frame: a tag byte, then the parts it announces, in the order of the tag's bits.
// Time, screen and held keys are written when they change; touches, actions and a digest whenever
// the frame has them.
void ReplayWriter::add(const ReplayFrame& f) {
  uint8_t tag = 0;
  // Compared exactly, since a time that is only nearly the same would make the replay drift from
  // the hunt.
  if (f.dt != last_.dt) tag |= kDt;
  if (f.width != last_.width || f.height != last_.height) tag |= kScreen;
  if (!f.touches.empty()) tag |= kTouches;
  // The two keys and the buttons share one flag, so a change to one of them writes the whole group
  // again.
  if (f.escape != last_.escape || f.home != last_.home || f.buttons != last_.buttons) tag |= kHeld;
  if (!f.actions.empty()) tag |= kActions;
  if (f.digest) tag |= kDigest;
  bytes_.push_back(static_cast<char>(tag));
  if (tag & kDt) putFloat(bytes_, f.dt);
  if (tag & kScreen) putVar(bytes_, static_cast<uint64_t>(f.width)), putVar(bytes_, static_cast<uint64_t>(f.height));
  if (tag & kTouches) {
    putVar(bytes_, f.touches.size());
    for (const engine::Touch& t : f.touches) {
      putInt(bytes_, t.fingerId);
      bytes_.push_back(static_cast<char>(t.phase));
      putFloat(bytes_, t.position.x), putFloat(bytes_, t.position.y);
    }
  }
  if (tag & kHeld) {
    bytes_.push_back(static_cast<char>((f.escape ? 1 : 0) | (f.home ? 2 : 0)));
    putVar(bytes_, f.buttons.size());
    for (const std::string& b : f.buttons) putText(bytes_, b);
  }
  if (tag & kActions) {
    putVar(bytes_, f.actions.size());
    for (const ReplayAction& a : f.actions) putAction(bytes_, a);
  }
  if (tag & kDigest) {
    // Position is three floats without a count; the reader relies on that fixed number.
    const StateDigest& d = *f.digest;
    putText(bytes_, d.scene);
    for (float p : d.position) putFloat(bytes_, p);
    putInt(bytes_, d.kills), putInt(bytes_, d.cash);
  }
  // Has to carry on the same fields as readReplay's `last`; a field carried on one side alone
  // would shift the meaning of the frames after it.
  last_.dt = f.dt;
  last_.width = f.width, last_.height = f.height;
  last_.escape = f.escape, last_.home = f.home;
  last_.buttons = f.buttons;
  ++frames_;
}

// Seals a copy and leaves the writer as it was, so frames can still be added and finish called
// again.
std::string ReplayWriter::finish() const {
  std::string out = bytes_;
  // The 8 is the frame count and the checksum, four bytes each, appended below.
  const size_t length = out.size() + 8;
  for (int i = 0; i < 4; ++i) out[6 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  putFixed(out, frames_, 4);
  // The checksum is worked out before its own bytes are appended, so it covers everything ahead of
  // it, including the length just filled in and the frame count.
  putFixed(out, crc32(out), 4);
  return out;
}

// Rebuilds a Replay or throws ReplayError; it does not return part of one. The mark, version and
// length are checked first, so a foreign, newer or truncated file gets a plain reason. The
// checksum comes last, so damage that breaks a field is reported at that field.
Replay readReplay(std::string_view bytes) {
  Reader r(bytes);
  Replay out;
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0)
    throw ReplayError(0, "the mark \"WPRP\" of a replay file");
  r.fixed(4, "the mark");
  out.version = static_cast<uint16_t>(r.fixed(2, "the version"));
  if (out.version == 0)
    throw ReplayError(4, "version " + std::to_string(kReplayVersion), "version 0 (not a replay this game wrote)");
  if (out.version < kOldestReplayVersion || out.version > kReplayVersion)
    throw ReplayError(4,
                      "version " + std::to_string(kOldestReplayVersion) + " or " + std::to_string(kReplayVersion) +
                          ", the ones this game plays (" + (out.version > kReplayVersion ? "a newer" : "an older") +
                          " game wrote this file)",
                      "version " + std::to_string(out.version));
  // The stored length counts the whole file, header and checksum included, which lets a truncated
  // file be told from one with bytes added.
  const auto length = static_cast<size_t>(r.fixed(4, "the file's length"));
  if (bytes.size() < length)
    throw ReplayError(bytes.size(), "the file's " + std::to_string(length) + " bytes (it was cut short)",
                      "the end of the file");
  if (bytes.size() > length) throw ReplayError(length, "the end of the file", "more bytes");
  out.seed = r.fixed(8, "the seed");
  out.fps = static_cast<int>(r.count("the frame rate", 1000));
  if (out.fps < 1) throw ReplayError(r.at() - 1, "a frame rate from 1 to 1000", "0");
  out.width = static_cast<int>(r.count("the screen width", 16384));
  out.height = static_cast<int>(r.count("the screen height", 16384));
  const size_t flagAt = r.at();
  uint64_t flags = r.fixed(1, "the frame kind");
  if (flags > 1) throw ReplayError(flagAt, "a frame kind of 0 or 1", std::to_string(flags));
  out.clientFrames = flags == 1;
  // Version 1 files have no start byte; `start` then stays empty, as for a hunt begun with a fresh
  // engine.
  if (out.version >= 2) {
    const size_t startAt = r.at();
    uint64_t running = r.fixed(1, "the start");
    if (running > 1)
      throw ReplayError(startAt, "a start of 0 (a fresh engine) or 1 (a running game)", std::to_string(running));
    if (running == 1) {
      ReplayStart s;
      const size_t randomAt = r.at();
      for (uint64_t& word : s.random) word = r.fixed(8, "the random numbers' state");
      if (s.random == std::array<uint64_t, 4>{}) throw ReplayError(randomAt, "a random state other than all zeros");
      s.time = r.seconds("game time");
      s.unscaledTime = r.seconds("unscaled time");
      s.frameCount = r.var("the frame count at the start");
      const size_t scaleAt = r.at();
      s.timeScale = r.number("time scale");
      if (s.timeScale < 0.0f || s.timeScale > engine::Time::kMaxTimeScale) {
        char found[32];
        std::snprintf(found, sizeof found, "%g", static_cast<double>(s.timeScale));
        throw ReplayError(scaleAt, "a time scale from 0 to " + std::to_string(int(engine::Time::kMaxTimeScale)), found);
      }
      out.start = s;
    }
  }
  // Files older than version 4 lack these two values and keep the defaults of Replay. Reading them
  // anyway would swallow the bytes of the stored values.
  if (out.version >= 4) {
    const size_t deviceAt = r.at();
    out.pixelsPerCss = r.number("pixels per CSS pixel");
    if (out.pixelsPerCss < kLeastPixelsPerCss || out.pixelsPerCss > kMostPixelsPerCss) {
      char found[32];
      std::snprintf(found, sizeof found, "%g", static_cast<double>(out.pixelsPerCss));
      throw ReplayError(deviceAt, "pixels per CSS pixel from 0.25 to 16", found);
    }
    const size_t touchAt = r.at();
    const uint64_t touch = r.fixed(1, "the touch screen");
    if (touch > 1) throw ReplayError(touchAt, "a touch screen of 0 (no) or 1 (yes)", std::to_string(touch));
    out.touchScreen = touch == 1;
  }
  uint64_t keys = r.count("the number of stored values", kMaxReplayStoredValues);
  for (uint64_t i = 0; i < keys; ++i) {
    std::string key = r.text("a stored key");
    // A key that appears twice keeps its later value.
    out.store[key] = r.integer("a stored value", INT32_MIN, INT32_MAX);
  }
  // The frames run up to the count and checksum in the last eight bytes.
  if (bytes.size() < r.at() + 8) throw ReplayError(bytes.size(), "the frame count and checksum");
  // Where the frames stop and the count begins. The size was checked just above, so the
  // subtraction cannot wrap.
  const size_t end = bytes.size() - 8;
  // A count beyond what a reader holds is refused before a frame is read.
  if (const uint64_t said = Reader(bytes.substr(end)).fixed(4, "the frame count"); said > kMaxReplayFrames)
    throw ReplayError(end, "a frame count of at most " + std::to_string(kMaxReplayFrames), std::to_string(said));
  // Must start from the same values as last_ in the ReplayWriter constructor, or the unchanged
  // fields of the first frames would come out wrong.
  ReplayFrame last;
  last.dt = 1.0f / static_cast<float>(out.fps);
  last.width = out.width, last.height = out.height;
  // Counts over the whole file; the limit of 4096 further down is for a single frame.
  uint64_t actions = 0;
  // The position ends the loop, not the stored count, which is compared with the frames found
  // afterwards.
  while (r.at() < end) {
    const size_t tagAt = r.at();
    // The count checked above is just what the file says; this limit holds even when more frames
    // follow than it claims.
    if (out.frames.size() == kMaxReplayFrames)
      throw ReplayError(tagAt,
                        "the frame count and checksum after at most " + std::to_string(kMaxReplayFrames) + " frames",
                        "another frame");
    auto tag = static_cast<uint8_t>(r.fixed(1, "a frame"));
    // An unknown flag cannot be skipped, because the length of its data is not known.
    if (tag & ~kTagBits) throw ReplayError(tagAt, "a frame's tag below 64", std::to_string(tag));
    ReplayFrame f;
    // Starts from the frame before, so a tag of 0 means the same time, screen and held keys, with
    // no touches, actions or digest.
    f.dt = last.dt, f.width = last.width, f.height = last.height;
    f.escape = last.escape, f.home = last.home, f.buttons = last.buttons;
    if (tag & kDt) {
      const size_t at = r.at();
      f.dt = r.number("frame time");
      // A time of zero is refused as well as a negative one; exactly 1 second still passes.
      if (!(f.dt > 0.0f && f.dt <= 1.0f)) throw ReplayError(at, "a frame time above 0 and at most 1 s");
    }
    if (tag & kScreen) {
      f.width = static_cast<int>(r.count("the screen width", 16384));
      f.height = static_cast<int>(r.count("the screen height", 16384));
    }
    if (tag & kTouches) {
      uint64_t n = r.count("the number of touches", 64);
      for (uint64_t i = 0; i < n; ++i) {
        engine::Touch t;
        t.fingerId = r.integer("a finger id", -1000000, 1000000);
        const size_t at = r.at();
        uint64_t phase = r.fixed(1, "a touch phase");
        if (phase > static_cast<uint64_t>(engine::TouchPhase::Canceled))
          throw ReplayError(at, "a touch phase from 0 to 4", std::to_string(phase));
        t.phase = static_cast<engine::TouchPhase>(phase);
        t.position.x = r.number("touch x");
        t.position.y = r.number("touch y");
        f.touches.push_back(t);
      }
    }
    if (tag & kHeld) {
      const size_t at = r.at();
      uint64_t held = r.fixed(1, "the keys held");
      if (held > 3) throw ReplayError(at, "keys held below 4", std::to_string(held));
      // Bit 1 is escape and bit 2 is home, so 3 means both are held.
      f.escape = held & 1, f.home = held & 2;
      std::vector<std::string> names;
      uint64_t n = r.count("the number of buttons held", 64);
      for (uint64_t i = 0; i < n; ++i) names.push_back(r.text("a button's name"));
      // The same buttons again keep the list the frames before share.
      if (names != last.buttons.names()) f.buttons = std::move(names);
    }
    if (tag & kActions) {
      const size_t at = r.at();
      uint64_t n = r.count("the number of actions", 4096);
      // n is at most 4096 here, so the sum cannot overflow before it is compared.
      if (actions + n > kMaxReplayActions)
        throw ReplayError(at, "at most " + std::to_string(kMaxReplayActions) + " actions in a file",
                          std::to_string(actions + n));
      actions += n;
      for (uint64_t i = 0; i < n; ++i) f.actions.push_back(readAction(r));
    }
    if (tag & kDigest) {
      StateDigest d;
      d.scene = r.text("the digest's scene");
      for (float& p : d.position) p = r.number("the digest's position");
      d.kills = r.integer("the digest's kills", INT32_MIN, INT32_MAX);
      d.cash = r.integer("the digest's cash", INT32_MIN, INT32_MAX);
      f.digest = std::move(d);
    }
    // Reader knows just the end of the file, so a damaged frame could read on into the last eight
    // bytes. With end at 100, a frame that stops at 103 is refused here, while one that stops at
    // 100 is the last.
    if (r.at() > end) throw ReplayError(end, "the frame count and checksum", "frame data running into them");
    // What the next frame carries on; its touches, actions and digest are its own.
    last.dt = f.dt, last.width = f.width, last.height = f.height;
    last.escape = f.escape, last.home = f.home, last.buttons = f.buttons;
    out.frames.push_back(std::move(f));
  }
  // The loop leaves the reader exactly at `end`, so the two numbers left are the count and the
  // checksum.
  const auto count = static_cast<uint32_t>(r.fixed(4, "the frame count"));
  if (count != out.frames.size())
    throw ReplayError(end, "a frame count of " + std::to_string(out.frames.size()), std::to_string(count));
  const auto sum = static_cast<uint32_t>(r.fixed(4, "the checksum"));
  // end + 4 takes in the frame count but not the checksum itself, the same bytes finish summed.
  if (sum != crc32(bytes.substr(0, end + 4)))
    throw ReplayError(end + 4, "the checksum of the bytes before it", "another");
  return out;
}

}  // namespace wildpath
