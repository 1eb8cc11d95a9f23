// The game with a window, sound and a player: one frame body for the desktop's loop and the
// browser's frame callback. The platform's entry point opens the window (play.cpp, web_main.cpp),
// hands it over, and calls tick() once a frame; a script or the page's driver steps frames itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/client_input.h"
#include "app/driver.h"
#include "app/replay_recorder.h"
#include "app/replay_watch.h"
#include "backends/gl/gl_renderer.h"
#include "backends/openal/al_audio.h"
#include "backends/openal/al_mix.h"
#include "backends/window/window.h"
#include "platform/engine/engine.h"
#include "presentation/presenter.h"

namespace engine {
class Log;
class Preferences;
}  // namespace engine

namespace wildpath {

struct ClientOptions {
  /// Seed of the engine's random numbers.
  uint64_t seed = 1;
  /// A TrueType font for the UI; without one, text is not drawn.
  std::string fontPath;
  /// The model pack, read at the start (empty: none until setModels hands one over, as the page
  /// does once its fetch ends).
  std::string modelPack;
  /// Where `screenshot NAME` and F12 write their PNGs (empty: the working directory).
  std::string screenshotDir;
  /// Open the renderer's test scene instead of the game's first scene.
  bool testScene = false;
  /// Frame time a driver steps with (1/fps s).
  int fps = 60;
  /// Record the hunt from the start (recorder()).
  bool record = false;
  /// Open no scene at the start: a replay opens its own.
  bool noScene = false;
  /// What SAVE REPLAY in the pause menu does with the hunt's recording (the desktop writes a file,
  /// the page downloads it); false with the reason when it cannot. Without it nothing is saved.
  std::function<bool(const std::string& bytes, std::string& error)> saveReplay;
  /// Opens the player's store, writing its messages to the engine's log; empty keeps the values
  /// in memory (a fresh install). Closed with closePlayerStore.
  std::function<std::unique_ptr<engine::Preferences>(engine::Log&)> openStore;
  /// Adds scenes beyond the game's and the renderer's test scenes (the desktop's range pictures);
  /// the page adds none, so their code stays out of its download.
  std::function<void(engine::Engine&)> extraScenes;
};

class Client {
 public:
  /// `window` is open with its GL context current.
  Client(std::unique_ptr<backends::Window> window, const ClientOptions& options);
  ~Client();
  Client(const Client&) = delete;
  /// The models to draw, from now on (a watched hunt's too).
  void setModels(std::shared_ptr<const presentation::ModelPack> pack);
  Client& operator=(const Client&) = delete;

  /// Set up the renderer and the sound, register the game and open its first scene. False with
  /// the reason when the renderer cannot start.
  bool start(std::string& error);

  /// One frame of the live game: the window's input, the scripts with the time since the last
  /// frame, the picture. Never blocks.
  void tick();
  /// The driver that steps this client's frames (created on first use): `--script` on the desktop,
  /// `window.wildpath.drive` in the page. Its frames keep the touches it queued.
  Driver& driver();

  /// The recording of this session (bytes() with ClientOptions::record) and of the current hunt:
  /// since the last scene went live.
  ReplayRecorder& recorder() { return *recorder_; }

  /// Watch a recording in place of the game from the next frame, at `speed`, until it ends or the
  /// viewer leaves (the bar's LEAVE or the back key); the game waits meanwhile, its store untouched
  /// and its sound held. The watch is heard as the player's settings have it, at its speed's pace
  /// up to 2×, silent faster.
  void watch(Replay replay, double speed = 1.0);
  /// The hunt being watched, or nullptr.
  ReplayWatch* watching() { return watch_.get(); }
  /// Back to the game (the watch's engine is dropped, its sound stops at once, the game's plays on);
  /// what the watch ended with, or "".
  std::string stopWatching();
  /// WATCH AGAIN on an end panel: the current hunt from its start.
  void watchHunt();

  /// The least time between two frames the player's frame cap allows: 1/30 s, 1/60 s or none.
  double frameSeconds();

  /// The window was closed or the game asked to quit.
  bool finished() const { return input_.closed() || engine_->quitRequested(); }
  engine::Engine& engine() { return *engine_; }
  backends::Window& window() { return *window_; }

 private:
  void watchFrame(float dt);
  void frame(float dt);
  /// The player pressed one of the buttons the window answers (WATCH AGAIN, SAVE REPLAY).
  void notePress(const engine::PlayerAction& action);
  void saveHunt();
  bool render(float dt, const std::string& png, std::string& error);
  /// What the watch's bar shows now; only while watching.
  backends::WatchBar watchBar();
  void listen();
  void applySettings();
  /// The keys the window answers itself: F3 shows the figures, F12 takes a screenshot.
  void windowKey(backends::WindowKey key);
  std::string screenshotPath(std::string name) const;
  /// The driver's commands of the window (client_commands.cpp).
  void addWindowCommands(Driver& driver);

  // Members go in reverse order, and the destructor takes the driver and the engine first: the
  // scenes still talk to the audio and the store as they go; the GL objects go while the window's
  // context lives.
  std::unique_ptr<backends::Window> window_;
  backends::GlRenderer renderer_;
  presentation::Presenter presenter_;
  std::unique_ptr<engine::Preferences> prefs_;
  std::unique_ptr<backends::AlAudio> audio_;
  /// The game's sound, held while a watch is heard.
  std::unique_ptr<backends::AlMix> sound_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<ReplayRecorder> recorder_;
  /// The watch's sound: it goes after the watch's engine, which tells it of its sources going.
  std::unique_ptr<backends::AlMix> watchSound_;
  std::unique_ptr<ReplayWatch> watch_;
  /// The watch's picture (its engine's objects are not the game's).
  std::unique_ptr<presentation::Presenter> watchPresenter_;
  std::shared_ptr<const presentation::ModelPack> models_;
  ClientInput input_;
  ClientOptions options_;
  bool showFigures_ = false;
  /// A scene was opened between frames: the hunt's recording begins before the next frame.
  bool sceneOpened_ = false;
  /// Asked for by a press, done at the next frame.
  bool watchAsked_ = false, saveAsked_ = false;
  /// The watch is the hunt's own, started from its end panel: it hands back when it is over.
  bool returnAtEnd_ = false;

  bool fullscreenShown_ = false;
  int vsync_ = 1;  // the window opens with vsync
  double lastFrame_ = 0.0;
  float frameMs_ = 0.0f;
  int shots_ = 0;
};

}  // namespace wildpath
