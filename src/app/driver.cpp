#include "app/driver.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>

#include "app/player_store.h"
#include "content/catalog.h"
#include "platform/engine/engine.h"
#include "state/store_notice.h"

namespace wildpath {

namespace {

// A fuzzer may send a megabyte of garbage on one line; nothing legitimate comes close.
constexpr size_t kMaxLineLength = 1 << 20;

// One line of input, keeping at most kMaxLineLength bytes of it: an endless line without a
// newline must not eat the memory. False at the end of input with nothing read.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buf = in.rdbuf();
  if (!buf) return false;
  bool any = false;
  for (;;) {
    int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    if (line.size() < kMaxLineLength)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
}

}  // namespace

std::string DriverReply::line() const {
  std::string out = ok ? "ok" : "err";
  // One answer is one line of valid UTF-8, whatever bytes a message echoes back.
  std::string body = printableText(text);
  if (!body.empty())
    out += " " + body;
  else if (!ok)
    out += " failed";
  return out;
}

namespace {

void addGameCommands(Driver& d) {
  addCoreDriverCommands(d);
  addKitDriverCommands(d);
  addAdsDriverCommands(d);
  addUiDriverCommands(d);
}

}  // namespace

// ---- Driver -------------------------------------------------------------------------------------

Driver::Driver(const DriveOptions& options) : fps_(options.fps > 0 ? options.fps : 60) {
  addGameCommands(*this);
  ownedEngine_ = std::make_unique<engine::Engine>(options.seed);
  engine_ = ownedEngine_.get();
  engine_->input().setScreenSize(options.screenWidth, options.screenHeight);
  if (options.cssScale > 0.0) engine_->input().setDevice(static_cast<float>(options.cssScale), true);
  if (!options.dataDir.empty()) {
    store_ = openPlayerStore(options.dataDir, engine_->log());
    engine_->setPreferences(store_.get());
    engine_->service<StoreNotice>().text = playerStoreNotice(*store_);
  }
  if (options.registerContent) content::registerGame(*engine_);
}

Driver::Driver(engine::Engine& engine, int fps) : engine_(&engine), fps_(fps > 0 ? fps : 60) { addGameCommands(*this); }

Driver::~Driver() {
  // The scenes' teardown may still write preferences and log; the store goes last, silently.
  ownedEngine_.reset();
  if (store_) closePlayerStore(store_);
}

void Driver::addCommand(std::string name, DriverHandler handler, std::string usage) {
  if (usage.empty()) usage = name;
  commands_[std::move(name)] = Command{std::move(handler), std::move(usage)};
}

std::vector<std::pair<std::string, std::string>> Driver::commands() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, command] : commands_) out.emplace_back(name, command.usage);
  return out;
}

void Driver::queueTouch(const engine::Touch& touch) {
  for (auto& t : touches_)
    if (t.fingerId == touch.fingerId) {
      t = touch;
      return;
    }
  touches_.push_back(touch);
}

void Driver::stepFrames(uint64_t n) {
  const float dt = frameTime();
  for (uint64_t i = 0; i < n; ++i) {
    // Queued touches belong to the next frame only; the frames after it see no finger.
    engine_->input().setTouches(std::move(touches_));
    touches_.clear();
    if (frameHook_)
      frameHook_(*engine_, dt);
    else
      engine_->step(dt);
  }
}

DriverReply Driver::execute(std::string_view line) {
  try {
    if (line.size() > kMaxLineLength) return DriverReply::failure("line too long");
    std::string_view rest = trimBlanks(line);
    // Blank lines and comments let scripts breathe; they still get their one answer.
    if (rest.empty() || rest.front() == '#') return DriverReply::success();
    size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t') ++end;
    std::string_view name = rest.substr(0, end);
    std::string_view args = trimBlanks(rest.substr(end));
    auto it = commands_.find(name);
    if (it == commands_.end()) return DriverReply::failure("unknown command " + std::string(name) + " (try help)");
    // Copy: a handler may add commands.
    DriverHandler handler = it->second.handler;
    return handler(*this, args);
  } catch (const std::exception& e) {
    return DriverReply::failure(e.what());
  } catch (...) {
    return DriverReply::failure("internal error");
  }
}

int Driver::run(std::istream& in, std::ostream& out) {
  int errors = 0;
  std::string line;
  bool tooLong = false;
  while (!finished_ && readLine(in, line, tooLong)) {
    DriverReply reply = tooLong ? DriverReply::failure("line too long") : execute(line);
    if (!reply.ok) ++errors;
    out << reply.line() << '\n';
    out.flush();
  }
  return errors;
}

// ---- wildpath drive -----------------------------------------------------------------------------

void addDriveOptions(CLI::App& cmd, DriveOptions& out) {
  cmd.add_option("--data-dir", out.dataDir, "folder of prefs.db (default: in memory, a fresh install)");
  cmd.add_option("--seed", out.seed, "seed of the random numbers")->capture_default_str();
  cmd.add_option("--fps", out.fps, "frames per second of the fixed frame time")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  cmd.add_option_function<std::string>(
         "--screen",
         [&out](const std::string& s) {
           size_t x = s.find_first_of("xX");
           long long w = 0, h = 0;
           if (x == std::string::npos || !parseInteger(std::string_view(s).substr(0, x), w, 1, 100000) ||
               !parseInteger(std::string_view(s).substr(x + 1), h, 1, 100000))
             throw CLI::ValidationError("--screen", "expected WxH, e.g. 1920x1080");
           out.screenWidth = static_cast<int>(w);
           out.screenHeight = static_cast<int>(h);
         },
         "screen size WxH in pixels")
      ->default_str("1920x1080");
  cmd.add_option("--css-scale", out.cssScale,
                 "a touch screen of this many screen pixels per CSS pixel (a phone's 3); default a desktop's")
      ->check(CLI::Range(0.5, 8.0));
}

int runDrive(const DriveOptions& options) {
  Driver driver(options);
  driver.run(std::cin, std::cout);
  return 0;
}

}  // namespace wildpath
