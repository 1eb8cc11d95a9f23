// The headless driver: `wildpath drive` reads one command a line and answers each with exactly one
// line, `ok [JSON]` or `err <message>` (docs/driver.md has the protocol). Tests drive it in-process
// through Driver::execute or Driver::run with string streams; the window reuses it for --script.
//
// Each driver has its own table of commands. Adding commands from another file:
//
//   // src/app/driver_kit_commands.cpp
//   void addKitDriverCommands(Driver& driver) {
//     driver.addCommand("aim", [](Driver& d, std::string_view args) -> DriverReply {
//       auto words = splitWords(args);
//       if (words.empty()) return DriverReply::failure("usage: aim TARGET [head|body]");
//       ...
//       return DriverReply::success(jsonNumber(distance));
//     }, "aim TARGET [head|body]");
//   }
//
// A driver's constructor calls each file's function (driver.cpp); a handler may also throw
// DriverError (or any std::exception) to answer `err`.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/value.h"

namespace CLI {
class App;
}

namespace engine {
class Component;
class ClassInfo;
class Engine;
class Preferences;
}  // namespace engine

namespace presentation {
struct LayoutFault;
struct TextMetrics;
class UiLayout;
}  // namespace presentation

namespace wildpath {

struct DriveOptions {
  /// Folder of prefs.db; empty keeps the preferences in memory, as on a fresh install.
  std::string dataDir;
  /// Seed of the engine's random numbers.
  uint64_t seed = 1;
  /// Frames per second: every frame is 1/fps unscaled seconds.
  int fps = 60;
  /// Screen size the scripts see, in pixels.
  int screenWidth = 1920;
  int screenHeight = 1080;
  /// A touch screen of this many screen pixels per CSS pixel (0: a desktop's screen and mouse).
  double cssScale = 0.0;
  /// Register the game's scenes and classes (tests that bring their own scenes turn it off).
  bool registerContent = true;
};

/// One answer line.
struct DriverReply {
  bool ok = true;
  /// The JSON payload after "ok " (may be empty), or the message after "err ".
  std::string text;

  static DriverReply success(std::string payload = {}) { return {true, std::move(payload)}; }
  static DriverReply failure(std::string message) { return {false, std::move(message)}; }
  /// "ok", "ok <payload>" or "err <message>", on one line.
  std::string line() const;
};

/// Thrown by a handler or a helper for a command that cannot be carried out; answered `err`.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Driver;
/// A command: `args` is the rest of the line after the command word, without surrounding blanks.
using DriverHandler = std::function<DriverReply(Driver& driver, std::string_view args)>;

// Each file of commands has one function that adds them to a driver, called by its constructor.
/// load, scene, step, run, call, get, set, text, active, press, slide, touch, key, prefs, log,
/// timescale, tree, help, quit (driver_commands.cpp).
void addCoreDriverCommands(Driver& driver);
/// The weapon kit's commands (driver_kit_commands.cpp).
void addKitDriverCommands(Driver& driver);
/// The ad services' commands (driver_ads_commands.cpp).
void addAdsDriverCommands(Driver& driver);
/// `ui check`, the layout faults on screen (driver_ui_commands.cpp).
/// What the window shows in place of the driver's engine, for `ui check`: a hunt watched again (its
/// engine, whose ads run unseen) and the faults of what the window draws over it (the watch's bar),
/// given the font's metrics, the watched screen's layout and the window's size.
struct UiShown {
  engine::Engine* engine = nullptr;
  std::function<std::vector<presentation::LayoutFault>(const presentation::TextMetrics&, const presentation::UiLayout&,
                                                       int width, int height)>
      drawnOver;
};
/// `ui check`; `shown` tells it what the window shows instead of the driver's engine (an empty
/// UiShown: the engine itself).
void addUiDriverCommands(Driver& driver, std::function<UiShown()> shown = {});

class Driver {
 public:
  /// A driver with its own engine and store, the game's content registered.
  explicit Driver(const DriveOptions& options = {});
  /// A driver over an engine someone else owns (the window); frames run through the frame hook.
  Driver(engine::Engine& engine, int fps);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  engine::Engine& engine() { return *engine_; }
  int fps() const { return fps_; }
  /// Unscaled seconds of one frame (1/fps).
  float frameTime() const { return 1.0f / static_cast<float>(fps_); }

  /// Carry out one command line and give its answer; never throws.
  DriverReply execute(std::string_view line);
  /// Answer every line of `in` on `out` until `quit` or the end of input. Returns the number of
  /// commands answered `err` (the process still exits 0 for drive; scripts may use it).
  int run(std::istream& in, std::ostream& out);
  /// Add (or replace) a command; `usage` is shown by `help` (the name when empty). The window adds
  /// its own commands this way, as they need the client that owns the driver.
  void addCommand(std::string name, DriverHandler handler, std::string usage = {});
  /// The names and usage lines of this driver's commands, sorted by name.
  std::vector<std::pair<std::string, std::string>> commands() const;

  /// True once `quit` was seen.
  bool finished() const { return finished_; }
  void finish() { finished_ = true; }

  // ---- what commands use ----
  /// Run n frames of frameTime(); touches queued with queueTouch go to the first of them only.
  void stepFrames(uint64_t n);
  /// Replace how a frame runs (the window renders after engine.step); the default is engine.step(dt).
  void setFrameHook(std::function<void(engine::Engine&, float dt)> hook) { frameHook_ = std::move(hook); }
  /// A touch for the next frame; a second touch with the same finger id replaces the first.
  void queueTouch(const engine::Touch& touch);
  const std::vector<engine::Touch>& queuedTouches() const { return touches_; }

 private:
  std::unique_ptr<engine::Preferences> store_;
  std::unique_ptr<engine::Engine> ownedEngine_;
  engine::Engine* engine_ = nullptr;
  int fps_ = 60;
  bool finished_ = false;
  std::vector<engine::Touch> touches_;
  std::function<void(engine::Engine&, float dt)> frameHook_;
  struct Command {
    DriverHandler handler;
    std::string usage;
  };
  std::map<std::string, Command, std::less<>> commands_;
};

/// `wildpath drive`: its options, and the loop over stdin and stdout.
void addDriveOptions(CLI::App& cmd, DriveOptions& out);
int runDrive(const DriveOptions& options);

// ---- helpers for command handlers ---------------------------------------------------------------

/// `s` without leading and trailing blanks (spaces, tabs, CR, LF).
std::string_view trimBlanks(std::string_view s);
/// Blank-separated words.
std::vector<std::string_view> splitWords(std::string_view s);
/// The last word of `s` and everything before it (trimmed); false when s has fewer than two words.
bool splitLastWord(std::string_view s, std::string_view& head, std::string_view& last);
/// A whole decimal integer (optional sign) within [min, max]; false otherwise.
bool parseInteger(std::string_view s, long long& out, long long min, long long max);
/// A finite decimal number; false otherwise.
bool parseNumber(std::string_view s, double& out);
/// A command argument: a JSON scalar or array, or else the text itself as a string (a bare word).
/// Throws DriverError for a JSON object or nesting too deep to be a field value.
engine::Value parseArgument(std::string_view text);

/// `s` with control characters as spaces and bytes that are not UTF-8 as U+FFFD.
std::string printableText(std::string_view s);
/// JSON renderings, on one line.
std::string jsonString(std::string_view s);
std::string jsonNumber(double d);
std::string jsonFloat(float f);
/// Numbers, bools and strings as scalars, a vector as [x,y,z], a scene object as {"name","active"},
/// widgets and audio sources by what matters of them, any other component as its object, a list
/// as an array, an empty reference as null.
std::string valueToJson(const engine::Value& v);

/// The instance of a script class the driver acts on: the first on an object active in the
/// hierarchy, else the first at all (surviving objects included), or nullptr.
engine::Component* findInstance(engine::Engine& engine, std::string_view className);
/// A class by name: from an instance if there is one, else from engine.classes(); or nullptr.
const engine::ClassInfo* findClass(engine::Engine& engine, std::string_view className);

}  // namespace wildpath
