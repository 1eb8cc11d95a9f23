#include "app/play.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "app/driver.h"

#if WILDPATH_HAVE_CLIENT
#include <algorithm>
#include <filesystem>
#include <memory>

#include "backends/gl/gl_renderer.h"
#include "backends/gl/ui_layout.h"
#include "backends/gl/test_scene.h"
#include "backends/gl/world_renderer.h"
#include "backends/openal/al_audio.h"
#include "backends/sdl/input_mapper.h"
#include "backends/sdl/ui_pointer.h"
#include "backends/sdl/window.h"
#include "backends/sqlite/sqlite_preferences.h"
#include "content/catalog.h"
#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#endif

namespace wildpath {

void addPlayOptions(CLI::App& cmd, PlayOptions& out) {
  cmd.add_option("--script", out.script, "driver commands to run against the window, one a line");
  cmd.add_option("--screenshot-dir", out.screenshotDir, "where `screenshot NAME` and F12 write PNGs");
  cmd.add_option("--data-dir", out.dataDir, "folder of prefs.db (default: the player's data folder)");
  cmd.add_flag("--memory-prefs", out.memoryPrefs, "keep the preferences in memory (a fresh install)");
  cmd.add_option("--seed", out.seed, "seed of the random numbers")->capture_default_str();
  cmd.add_option("--width", out.width, "window width in pixels")->check(CLI::Range(160, 16384))->capture_default_str();
  cmd.add_option("--height", out.height, "window height in pixels")->check(CLI::Range(120, 16384))->capture_default_str();
  cmd.add_flag("--fullscreen", out.fullscreen, "start full screen (F11 toggles)");
  cmd.add_option("--fps", out.fps, "frames per second a script steps with")->check(CLI::Range(1, 1000))->capture_default_str();
  cmd.add_flag("--test-scene", out.testScene, "open the renderer's test scene instead of the game");
}

#if !WILDPATH_HAVE_CLIENT

int runPlay(const PlayOptions&) {
  std::cerr << "wildpath play: this build has no desktop client (configure with -DWILDPATH_CLIENT=ON)\n";
  return 2;
}

#else

namespace {

// DejaVu Sans where Debian puts it (fonts-dejavu-core), else where other systems do.
std::string fontPath() {
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                        "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"})
    if (std::filesystem::exists(p)) return p;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Everything one window run owns, so the driver's screenshot command can reach it.
// Members go in reverse order: the scenes first (they still talk to the audio and the store),
// the GL objects while the window's context lives.
struct Client {
  backends::Window window;
  backends::GlRenderer renderer;
  std::unique_ptr<engine::Preferences> prefs;
  std::unique_ptr<backends::AlAudio> audio;
  engine::Engine engine;
  backends::InputMapper input;
  backends::UiPointer pointer;
  std::string screenshotDir;
  bool showFigures = false;
  bool breath = false;
  bool jumpHeld = false, backHeld = false;
  bool closed = false;
  double lastFrame = 0.0;
  float frameMs = 0.0f;
  int shots = 0;

  explicit Client(uint64_t seed) : engine(seed) {}

  backends::Window::Handlers handlers() {
    backends::Window::Handlers h;
    h.pointer = [this](const backends::PointerEvent& e) {
      return pointer.handle(e, renderer.layout(), [this](glm::vec2 p) { return renderer.overlayClick(engine, p); });
    };
    h.key = [this](backends::WindowKey k) {
      if (k == backends::WindowKey::ToggleFigures) showFigures = !showFigures;
      if (k == backends::WindowKey::Screenshot) {
        std::string error, path = screenshotPath("wildpath-" + std::to_string(++shots));
        if (render(0.0f, path, error)) engine.log().write("Screenshot " + path);
        else engine.log().write("Screenshot failed: " + error);
      }
    };
    return h;
  }

  std::string screenshotPath(std::string name) const {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) name += ".png";
    std::filesystem::path dir = screenshotDir.empty() ? std::filesystem::current_path() : std::filesystem::path(screenshotDir);
    return (dir / name).string();
  }

  // Input of the coming frame: the window's fingers, keys and buttons (added to any touches a
  // script queued). A full-screen ad takes every touch.
  void feedInput(bool keepQueued) {
    if (!window.pumpEvents(input, handlers())) closed = true;
    auto& in = engine.input();
    in.setScreenSize(window.pixelWidth(), window.pixelHeight());
    std::vector<engine::Touch> touches = keepQueued ? in.touches() : std::vector<engine::Touch>{};
    std::vector<engine::Touch> ours = input.frameTouches();
    if (!renderer.modal()) touches.insert(touches.end(), ours.begin(), ours.end());
    in.setTouches(std::move(touches));
    // Under a script the driver's `key` holds these too: the window only passes on its changes.
    bool jump = input.held(backends::ClientKey::Space), back = input.held(backends::ClientKey::Escape);
    if (!keepQueued || jump != jumpHeld) in.setButton("Jump", jump);
    if (!keepQueued || back != backHeld) in.setKey(engine::Key::Escape, back);
    jumpHeld = jump;
    backHeld = back;
    bool b = input.held(backends::ClientKey::B);
    if (b != breath) {
      breath = b;
      // The hold-breath control, as the on-screen one calls it.
      if (engine::SceneObject* player = engine.find("Player"))
        for (const auto& c : player->components()) engine::callOperation(*c, "HoldBreath", engine::Value(b));
    }
  }

  // Draw the frame; with a path, write it to a PNG before it is shown.
  bool render(float dt, const std::string& png, std::string& error) {
    backends::RenderFrame f;
    f.width = window.pixelWidth();
    f.height = window.pixelHeight();
    f.dt = dt;
    f.showFigures = showFigures;
    f.frameMs = frameMs;
    renderer.render(engine, f);
    bool ok = true;
    if (!png.empty()) ok = renderer.writePng(png, f.width, f.height, error);
    window.swap();
    return ok;
  }

  void listen() {
    if (!audio) return;
    backends::FrameView view;
    if (backends::findView(engine, window.pixelWidth(), window.pixelHeight(), view)) audio->update(view.position, view.forward, view.up);
  }

  void frame(float dt) {
    const engine::Scene* before = engine.activeScene();
    engine.step(dt);
    // A scene that went live in this frame starts now, as after the driver's load: it is never
    // drawn as it stood before its start steps (panels the start hides would flash).
    if (engine.activeScene() != before) engine.runStarts();
    listen();
    std::string ignored;
    render(dt, {}, ignored);
    // The whole frame (scripts, drawing, the swap), smoothed: what F3 and `frame` report.
    double now = window.seconds();
    float ms = static_cast<float>((now - lastFrame) * 1000.0);
    frameMs = frameMs <= 0.0f ? ms : frameMs * 0.9f + ms * 0.1f;
    lastFrame = now;
  }
};

Client* gClient = nullptr;

void registerScreenshotCommand() {
  registerDriverCommand(
      "screenshot",
      [](Driver&, std::string_view args) -> DriverReply {
        if (!gClient) return DriverReply::failure("screenshot needs the window (wildpath play)");
        std::string name(trimBlanks(args));
        if (name.empty() || name.find('/') != std::string::npos) return DriverReply::failure("usage: screenshot NAME");
        std::string error, path = gClient->screenshotPath(name);
        if (!gClient->render(0.0f, path, error)) return DriverReply::failure(error);
        return DriverReply::success(jsonString(path));
      },
      "screenshot NAME");
  registerDriverCommand(
      "frame",
      [](Driver&, std::string_view) -> DriverReply {
        if (!gClient) return DriverReply::failure("frame needs the window (wildpath play)");
        auto& r = gClient->renderer;
        return DriverReply::success("{\"drawCalls\":" + std::to_string(r.lastDrawCalls()) + ",\"triangles\":" +
                                    std::to_string(r.lastTriangles()) + ",\"models\":" + std::to_string(r.lastInstances()) +
                                    ",\"frameMs\":" + jsonFloat(gClient->frameMs) +
                                    ",\"width\":" + std::to_string(gClient->window.pixelWidth()) +
                                    ",\"height\":" + std::to_string(gClient->window.pixelHeight()) + "}");
      },
      "frame");
  // The player's own input, through the window's path: UI first, else a touch.
  registerDriverCommand(
      "click",
      [](Driver& d, std::string_view args) -> DriverReply {
        if (!gClient) return DriverReply::failure("click needs the window (wildpath play)");
        auto words = splitWords(args);
        double x = 0, y = 0;
        if (words.size() != 2 || !parseNumber(words[0], x) || !parseNumber(words[1], y))
          return DriverReply::failure("usage: click X Y");
        glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
        auto h = gClient->handlers();
        bool ui = h.pointer({backends::PointerEvent::Kind::Down, p, 0});
        if (!ui) gClient->input.mouseButton(1, true, p);
        d.stepFrames(1);
        h.pointer({backends::PointerEvent::Kind::Up, p, 0});
        gClient->input.mouseButton(1, false, p);
        d.stepFrames(1);
        return DriverReply::success(jsonString(ui ? "ui" : "touch"));
      },
      "click X Y");
  registerDriverCommand(
      "keyboard",
      [](Driver&, std::string_view args) -> DriverReply {
        if (!gClient) return DriverReply::failure("keyboard needs the window (wildpath play)");
        std::string_view name, state;
        if (!splitLastWord(args, name, state) || (state != "down" && state != "up"))
          return DriverReply::failure("usage: keyboard W|A|S|D|F|Z|B|Space|Escape down|up");
        static const std::pair<const char*, backends::ClientKey> keys[] = {
            {"W", backends::ClientKey::W}, {"A", backends::ClientKey::A}, {"S", backends::ClientKey::S},
            {"D", backends::ClientKey::D}, {"F", backends::ClientKey::F}, {"Z", backends::ClientKey::Z},
            {"B", backends::ClientKey::B}, {"Space", backends::ClientKey::Space}, {"Escape", backends::ClientKey::Escape}};
        for (auto& [n, k] : keys)
          if (name == n) {
            gClient->input.key(k, state == "down");
            return DriverReply::success();
          }
        return DriverReply::failure("no key " + std::string(name));
      },
      "keyboard KEY down|up");
}

}  // namespace

int runPlay(const PlayOptions& o) {
  auto client = std::make_unique<Client>(o.seed);
  Client& c = *client;
  c.screenshotDir = o.screenshotDir;
  engine::Engine& e = c.engine;
  e.log().addSink([](std::string_view line) { std::cerr << line << '\n'; });
  if (!o.screenshotDir.empty()) std::filesystem::create_directories(o.screenshotDir);

  std::string error;
  if (!c.window.open("Wildpath", o.width, o.height, o.fullscreen, error)) {
    std::cerr << "wildpath play: " << error << '\n';
    return 2;
  }
  if (!c.renderer.init(fontPath(), error)) {
    std::cerr << "wildpath play: " << error << '\n';
    return 2;
  }
  if (!error.empty()) e.log().write("Text is not drawn: " + error);
  e.log().write("OpenGL " + c.window.glVersion());

  if (!o.memoryPrefs) {
    std::string dir = o.dataDir.empty() ? backends::SqlitePreferences::defaultDirectory() : o.dataDir;
    engine::Log* log = &e.log();
    c.prefs = std::make_unique<backends::SqlitePreferences>(dir, [log](std::string_view line) { log->write(line); });
    e.setPreferences(c.prefs.get());
  }
  c.audio = std::make_unique<backends::AlAudio>(e.log());
  e.setAudioBackend(c.audio.get());

  content::registerGame(e);
  backends::registerTestScene(e);
  e.input().setScreenSize(c.window.pixelWidth(), c.window.pixelHeight());
  c.input.setScreen(c.window.pixelWidth(), c.window.pixelHeight());
  bool first = !o.testScene && e.scenes().find(0) ? e.loadSceneNow(0) : false;
  if (!first) e.loadSceneNow(backends::kTestSceneName);

  gClient = &c;
  c.lastFrame = c.window.seconds();
  int status = 0;
  if (!o.script.empty()) {
    std::ifstream in(o.script);
    if (!in) {
      std::cerr << "wildpath play: cannot read " << o.script << '\n';
      status = 1;
    } else {
      registerScreenshotCommand();
      Driver driver(e, o.fps);
      driver.setFrameHook([&c](engine::Engine&, float dt) {
        c.feedInput(true);
        c.frame(dt);
      });
      std::string line;
      int errors = 0;
      while (!driver.finished() && !c.closed && std::getline(in, line)) {
        DriverReply reply = driver.execute(line);
        if (!reply.ok) ++errors;
        std::cout << reply.line() << std::endl;
      }
      status = errors > 0 ? 1 : 0;
    }
  } else {
    while (!c.closed && !e.quitRequested()) {
      c.feedInput(false);
      float dt = static_cast<float>(std::clamp(c.window.seconds() - c.lastFrame, 0.001, 0.1));
      c.frame(dt);
      int target = e.time().targetFrameRate > 0 ? e.time().targetFrameRate : 60;
      c.window.pace(1.0 / target);
    }
  }
  gClient = nullptr;
  // Scenes go before the audio and the store they talk to.
  client.reset();
  return status;
}

#endif

}  // namespace wildpath
