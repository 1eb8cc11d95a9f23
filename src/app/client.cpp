#include "app/client.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "app/model_pack_file.h"
#include "app/player_store.h"
#include "app/replay_file.h"
#include "content/catalog.h"
#include "content/test_scene.h"
#include "platform/engine/preferences.h"
#include "platform/engine/ui.h"
#include "presentation/overlays.h"
#include "presentation/ui_layout.h"
#include "state/kept_keys.h"
#include "state/key_bindings.h"
#include "state/settings.h"
#include "state/store_notice.h"

namespace wildpath {

Client::Client(std::unique_ptr<backends::Window> window, const ClientOptions& options)
    : window_(std::move(window)),
      engine_(std::make_unique<engine::Engine>(options.seed)),
      input_(*engine_, *window_, presenter_,
             {[this] { return watch_.get(); }, [this](glm::vec2 p) { return renderer_.watchControl(p); },
              [this] { stopWatching(); }, [this](backends::WindowKey k) { windowKey(k); }}),
      options_(options) {}

Client::~Client() {
  watch_.reset();
  watchSound_.reset();
  recorder_.reset();
  driver_.reset();
  engine_.reset();
  if (prefs_) closePlayerStore(prefs_);
}

void Client::setModels(std::shared_ptr<const presentation::ModelPack> pack) {
  models_ = std::move(pack);
  engine_->log().write("Models: " + std::to_string(models_ ? models_->models().size() : 0) + " from " +
                       (models_ ? models_->file() : std::string("nowhere")));
  presenter_.setModels(models_);
  if (watchPresenter_) watchPresenter_->setModels(models_);
  renderer_.changePresenter();
}

bool Client::start(std::string& error) {
  // Everything that needs no GL comes first, while a browser may still be starting its GPU.
  std::string fontError;
  if (!renderer_.loadFont(options_.fontPath, fontError)) engine_->log().write("Text is not drawn: " + fontError);
  presenter_.setTextMetrics(renderer_.textMetrics());
  if (!options_.modelPack.empty()) {
    try {
      setModels(readModelPackFile(options_.modelPack));
    } catch (const std::exception& e) {
      engine_->log().write(std::string("Models are not drawn: ") + e.what());
    }
  }
  if (options_.openStore) {
    prefs_ = options_.openStore(engine_->log());
    engine_->setPreferences(prefs_.get());
    engine_->service<StoreNotice>().text = playerStoreNotice(*prefs_);
  }
  audio_ = std::make_unique<backends::AlAudio>(engine_->log());
  sound_ = std::make_unique<backends::AlMix>(*audio_);
  engine_->setAudioBackend(sound_.get());

  engine_->service<keyboard::KeptKeys>().codes = window_->keptKeys();
  content::registerGame(*engine_);
  content::registerTestScene(*engine_);
  if (options_.extraScenes) options_.extraScenes(*engine_);
  settings::applyGraphics(*engine_);
  keyboard::apply(*engine_);
  input_.start();
  recorder_ = std::make_unique<ReplayRecorder>(*engine_, options_.seed, options_.fps, true, options_.record);
  recorder_->alsoTell([this](const engine::PlayerAction& a) { notePress(a); });
  if (!options_.noScene) {
    const std::string first =
        !options_.testScene && engine_->scenes().find(0) ? engine_->scenes().find(0)->name : content::kTestSceneName;
    engine_->notePlayerAction({engine::PlayerAction::Kind::Load, nullptr, 0.0f, first});
    if (!engine_->loadSceneNow(first)) engine_->loadSceneNow(content::kTestSceneName);
  }

  if (!window_->openGraphics(error) || !renderer_.init(0, error)) return false;
  engine_->log().write("OpenGL " + window_->glVersion());
  // A window opened full screen (--fullscreen) keeps it, and the setting says so.
  fullscreenShown_ = window_->fullscreen();
  if (fullscreenShown_) settings::write(engine_->prefs(), settings::FullScreen, 1);
  lastFrame_ = window_->seconds();
  return true;
}

void Client::tick() {
  const float dt = static_cast<float>(std::clamp(window_->seconds() - lastFrame_, 0.001, 0.1));
  if (watch_)
    input_.feedWatch();
  else
    input_.feed(false, dt);
  frame(dt);
}

void Client::notePress(const engine::PlayerAction& a) {
  if (a.kind == engine::PlayerAction::Kind::Load) sceneOpened_ = true;
  if (a.kind != engine::PlayerAction::Kind::Click || !a.object) return;
  // The scripts give these buttons no bindings: what they do is the window's.
  if (a.object->name() == "WatchAgain") watchAsked_ = true;
  if (a.object->name() == "SaveReplay") saveAsked_ = true;
}

void Client::watch(Replay replay, double speed) {
  engine_->log().write("Watching a recorded hunt of " + std::to_string(replay.frames.size()) + " frames");
  // A watch before this one goes first, and its sound with it.
  watch_.reset();
  watchSound_ = std::make_unique<backends::AlMix>(*audio_);
  watch_ = std::make_unique<ReplayWatch>(std::move(replay), speed);
  // The hunt plays on the device it was recorded on (the recording keeps it), a phone's as the
  // phone kept it: its touch controls where the player's fingers found them.
  watch_->engine().setAudioBackend(watchSound_.get());
  watch_->engine().service<keyboard::KeptKeys>() = engine_->service<keyboard::KeptKeys>();
  sound_->hold();
  watchPresenter_ = std::make_unique<presentation::Presenter>();
  watchPresenter_->setTextMetrics(renderer_.textMetrics());
  watchPresenter_->setModels(models_);
  renderer_.changePresenter();
  input_.watchStarted();
  returnAtEnd_ = false;
}

void Client::watchHunt() {
  const std::string bytes = recorder_->huntBytes();
  if (bytes.empty()) return;
  try {
    watch(readReplay(bytes));
    returnAtEnd_ = true;
  } catch (const ReplayError& e) {
    engine_->log().write(std::string("The hunt cannot be watched: ") + e.what());
  }
}

std::string Client::stopWatching() {
  if (!watch_) return {};
  std::string end = watch_->player().divergence();
  engine_->log().write(end.empty() ? "Left the recorded hunt" : "The recorded hunt stopped: " + end);
  watch_.reset();
  watchSound_.reset();
  sound_->release();
  watchPresenter_.reset();
  renderer_.changePresenter();
  input_.watchStopped();
  return end;
}

void Client::saveHunt() {
  const std::string bytes = recorder_->huntBytes();
  if (bytes.empty()) return;
  std::string error = "this window cannot save";
  if (options_.saveReplay && options_.saveReplay(bytes, error))
    engine_->log().write("Replay saved (" + std::to_string(bytes.size()) + " bytes)");
  else
    engine_->log().write("Replay not saved: " + error);
}

// The watch is heard as the player's settings have them now (a driver may change the store while
// it plays), at its speed. While the player is away from the window it holds, its sound with it,
// and goes on from where it was when they are back, as a level comes back paused.
void Client::watchFrame(float dt) {
  settings::applyAudio(*engine_);
  watch_->hearAs(*engine_);
  watchSound_->setRate(static_cast<float>(watch_->speed()));
  const bool away = window_->away();
  if (away && !watchSound_->held()) watchSound_->hold();
  if (!away && watchSound_->held()) watchSound_->release();
  std::string ignored;
  render(watch_->advance(away ? 0.0 : dt), {}, ignored);
  listen();
  // A hunt watched from its end panel hands back to it when it is over; one that could not be
  // played as it was recorded says so there (the log keeps where and how it parted).
  if (watch_->finished() && returnAtEnd_) {
    const bool early = !stopWatching().empty();
    for (const char* panel : {"MissionCompletePanel", "GameOverPanel"})
      if (engine::SceneObject* note = engine_->findPath(std::string("Canvas/HUD/") + panel + "/WatchNote"))
        if (auto* text = note->getComponent<engine::Text>())
          text->text = early ? "The replay ended early: this hunt could not be replayed exactly" : "";
  }
}

Driver& Client::driver() {
  if (!driver_) {
    driver_ = std::make_unique<Driver>(*engine_, options_.fps);
    driver_->setFrameHook([this](engine::Engine&, float dt) {
      if (watch_)
        input_.feedWatch();
      else
        input_.feed(true, dt);
      frame(dt);
    });
    addWindowCommands(*driver_);
  }
  return *driver_;
}

void Client::windowKey(backends::WindowKey k) {
  if (k == backends::WindowKey::ToggleFigures) showFigures_ = !showFigures_;
  if (k == backends::WindowKey::Screenshot) {
    std::string error, path = screenshotPath("wildpath-" + std::to_string(++shots_));
    if (render(0.0f, path, error))
      engine_->log().write("Screenshot " + path);
    else
      engine_->log().write("Screenshot failed: " + error);
  }
}

std::string Client::screenshotPath(std::string name) const {
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) name += ".png";
  std::filesystem::path dir =
      options_.screenshotDir.empty() ? std::filesystem::current_path() : std::filesystem::path(options_.screenshotDir);
  return (dir / name).string();
}

// The watch's bar as the player's screen keeps its least sizes (the window's device, the UI size).
backends::WatchBar Client::watchBar() {
  const ReplayPlayer& player = watch_->player();
  const presentation::UiMinimums least = presentation::uiMinimums(*engine_);
  return {watch_->speed(), player.frames() ? float(player.played()) / float(player.frames()) : 1.0f, least.touch,
          least.text};
}

// Draw the frame (of the hunt being watched, if one is); with a path, write it to a PNG before it
// is shown.
bool Client::render(float dt, const std::string& png, std::string& error) {
  backends::RenderFrame f;
  f.width = window_->pixelWidth();
  f.height = window_->pixelHeight();
  f.showFigures = showFigures_;
  f.frameMs = frameMs_;
  if (watch_) {
    f.watch = watchBar();
    engine::Engine& e = watch_->engine();
    presentation::RenderList list = watchPresenter_->build(e, f.width, f.height, dt);
    // A hunt watched again shows no ads: its services run unseen, closed by the recorded presses.
    list.overlays.banners.clear();
    list.overlays.fullScreen.reset();
    renderer_.render(list, f);
  } else {
    renderer_.render(presenter_.build(*engine_, f.width, f.height, dt), f);
  }
  for (const std::string& problem : presenter_.takeProblems()) engine_->log().write(problem);
  if (const std::string failed = renderer_.takeWorldError(); !failed.empty())
    engine_->log().write("The world cannot be drawn: " + failed);
  bool ok = true;
  if (!png.empty()) ok = renderer_.writePng(png, f.width, f.height, error);
  window_->swap();
  return ok;
}

// The listener stands where the last picture was taken from (the watch's, while one is shown).
void Client::listen() {
  const presentation::RenderList& list = watch_ ? watchPresenter_->list() : presenter_.list();
  if (list.hasCamera) audio_->update(list.camera.position, list.camera.forward, list.camera.up);
}

// Whatever changed the store (a panel, the driver) is heard, drawn and shown from this frame on.
// F11, or the browser leaving full screen by its own key, changes the window: the setting follows.
void Client::applySettings() {
  engine::Engine& e = *engine_;
  settings::applyAudio(e);
  settings::applyGraphics(e);
  const bool full = window_->fullscreen();
  if (full != fullscreenShown_)
    settings::write(e.prefs(), settings::FullScreen, full ? 1 : 0);
  else
    window_->setFullscreen(settings::read(e.prefs(), e.log(), settings::FullScreen) != 0);
  fullscreenShown_ = window_->fullscreen();
  const int vsync = settings::read(e.prefs(), e.log(), settings::Vsync);
  if (vsync != vsync_) window_->setVsync(vsync != 0);
  vsync_ = vsync;
}

double Client::frameSeconds() { return settings::frameSeconds(engine_->prefs(), engine_->log()); }

void Client::frame(float dt) {
  if (saveAsked_) saveHunt();
  if (watchAsked_) watchHunt();
  saveAsked_ = watchAsked_ = false;
  if (watch_) {
    watchFrame(dt);
  } else {
    applySettings();
    if (sceneOpened_) recorder_->startHunt();
    sceneOpened_ = false;
    const engine::Scene* before = engine_->activeScene();
    engine_->step(dt);
    // A scene that went live in this frame starts now, as after the driver's load: it is never
    // drawn as it stood before its start steps (panels the start hides would flash). Its hunt is
    // recorded from here, before the starts.
    if (engine_->activeScene() != before) {
      recorder_->startHunt();
      engine_->runStarts();
    }
    input_.phone().feel();
    std::string ignored;
    render(dt, {}, ignored);
    listen();
  }
  // The whole frame (scripts, drawing, the swap), smoothed: what F3 and `frame` report.
  double now = window_->seconds();
  float ms = static_cast<float>((now - lastFrame_) * 1000.0);
  frameMs_ = frameMs_ <= 0.0f ? ms : frameMs_ * 0.9f + ms * 0.1f;
  lastFrame_ = now;
}

}  // namespace wildpath
