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
#include "controls/fps_input_controller.h"
#include "platform/engine/key_code.h"
#include "platform/engine/preferences.h"
#include "platform/engine/registry.h"
#include "platform/engine/ui.h"
#include "presentation/overlays.h"
#include "presentation/render_quality.h"
#include "state/kept_keys.h"
#include "state/key_bindings.h"
#include "state/settings.h"
#include "state/store_notice.h"

namespace wildpath {

Client::Client(std::unique_ptr<backends::Window> window, const ClientOptions& options)
    : window_(std::move(window)), engine_(std::make_unique<engine::Engine>(options.seed)), options_(options) {}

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
  input_.setBindings(boundKeys_ = engine_->input().keyBindings());
  engine_->input().setScreenSize(window_->pixelWidth(), window_->pixelHeight());
  engine_->input().setDevice(window_->pixelsPerCss(), window_->touchScreen());
  input_.setScreen(window_->pixelWidth(), window_->pixelHeight());
  phone_ = std::make_unique<PhoneSenses>(*engine_, *window_);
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
    watchInput();
  else
    feedInput(false, dt);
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
  watch_->engine().setAudioBackend(watchSound_.get());
  watch_->engine().service<keyboard::KeptKeys>() = engine_->service<keyboard::KeptKeys>();
  sound_->hold();
  watchPresenter_ = std::make_unique<presentation::Presenter>();
  watchPresenter_->setTextMetrics(renderer_.textMetrics());
  watchPresenter_->setModels(models_);
  renderer_.changePresenter();
  slowerHeld_ = input_.held(backends::ClientKey::A);
  fasterHeld_ = input_.held(backends::ClientKey::D);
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
  backSpent_ = input_.down(backends::ClientKey::Escape);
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

// While watching, the window's input steers the watch alone: the bar's controls, ← or A slower,
// → or D faster, the back key leaves. The game gets no touch, key or press.
void Client::watchInput() {
  if (!window_->pumpEvents(input_, handlers())) closed_ = true;
  input_.frameTouches(0.0f);
  input_.takeWheel();
  window_->takeTurn();  // the phone's turns while watching are no aim for the game after
  if (!watch_) return;
  const bool slower = input_.down(backends::ClientKey::A), faster = input_.down(backends::ClientKey::D);
  if (slower && !slowerHeld_) watch_->slower();
  if (faster && !fasterHeld_) watch_->faster();
  slowerHeld_ = slower, fasterHeld_ = faster;
  if (!input_.down(backends::ClientKey::Escape))
    backSpent_ = false;
  else if (!backSpent_)
    stopWatching();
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
        watchInput();
      else
        feedInput(true, dt);
      frame(dt);
    });
    addWindowCommands(*driver_);
  }
  return *driver_;
}

backends::Window::Handlers Client::handlers() {
  backends::Window::Handlers h;
  h.pointer = [this](const backends::PointerEvent& e) {
    // A player who reaches for the mouse or the screen has no use for the focus ring.
    if (e.kind == backends::PointerEvent::Kind::Down) focus_.clear();
    if (watch_) {
      if (e.kind == backends::PointerEvent::Kind::Down) switch (renderer_.watchControl(e.position)) {
          case backends::WatchControl::Slower:
            watch_->slower();
            break;
          case backends::WatchControl::Faster:
            watch_->faster();
            break;
          case backends::WatchControl::Leave:
            stopWatching();
            break;
          case backends::WatchControl::None:
            break;
        }
      return true;
    }
    using Kind = backends::PointerEvent::Kind;
    using Press = presentation::UiPress::Kind;
    const Press kind = e.kind == Kind::Down ? Press::Down : e.kind == Kind::Move ? Press::Move : Press::Up;
    return pointer_.handle({kind, e.position, e.pointer}, presenter_.uiLayout(), fullScreenAd(), engine_.get());
  };
  h.key = [this](backends::WindowKey k) {
    if (k == backends::WindowKey::ToggleFigures) showFigures_ = !showFigures_;
    if (k == backends::WindowKey::Screenshot) {
      std::string error, path = screenshotPath("wildpath-" + std::to_string(++shots_));
      if (render(0.0f, path, error))
        engine_->log().write("Screenshot " + path);
      else
        engine_->log().write("Screenshot failed: " + error);
    }
  };
  return h;
}

std::string Client::screenshotPath(std::string name) const {
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) name += ".png";
  std::filesystem::path dir =
      options_.screenshotDir.empty() ? std::filesystem::current_path() : std::filesystem::path(options_.screenshotDir);
  return (dir / name).string();
}

// Input of the coming frame: the window's fingers, keys and buttons (added to any touches a
// driver queued), the keys a script asked for and the focus steps. A full-screen ad takes every
// touch.
void Client::feedInput(bool keepQueued, float dt) {
  input_.setAreas(touchAreas());
  auto& in = engine_->input();
  if (in.keyBindings() != boundKeys_) {
    boundKeys_ = in.keyBindings();
    input_.setBindings(boundKeys_);
  }
  input_.setCapturing(in.capturingKeys());
  if (!window_->pumpEvents(input_, handlers())) closed_ = true;
  in.setKeysPressed(input_.takeKeyPresses());
  walkFocus();
  in.setScreenSize(window_->pixelWidth(), window_->pixelHeight());
  in.setDevice(window_->pixelsPerCss(), window_->touchScreen());
  std::vector<engine::Touch> touches = keepQueued ? in.touches() : std::vector<engine::Touch>{};
  std::vector<engine::Touch> ours = input_.frameTouches(dt);
  if (!fullScreenAd()) touches.insert(touches.end(), ours.begin(), ours.end());
  in.setTouches(std::move(touches));
  // Under a driver its `key` holds these too: the window only passes on its changes. A full-screen
  // ad owns the back key as it owns the touches: the game behind it must not pause or resume.
  // Down, not held: a key pressed and let go since the last frame counts for this one.
  bool jump = input_.down(backends::ClientKey::Space);
  if (!input_.down(backends::ClientKey::Escape)) backSpent_ = false;
  bool back = input_.down(backends::ClientKey::Escape) && !fullScreenAd() && !backSpent_;
  if (!keepQueued || jump != jumpHeld_) in.setButton("Jump", jump);
  if (!keepQueued || back != backHeld_) in.setKey(engine::Key::Escape, back);
  jumpHeld_ = jump;
  backHeld_ = back;
  bool b = input_.down(backends::ClientKey::B);
  if (b != breath_) {
    breath_ = b;
    // The hold-breath control, as the on-screen one calls it.
    callOnPlayer("HoldBreath", engine::Value(b));
  }
  bool pause = input_.down(backends::ClientKey::Pause);
  if (pause && !pauseHeld_ && !fullScreenAd()) pressPause();
  pauseHeld_ = pause;
  // The wheel moves the zoom slider a level a notch.
  if (int notches = input_.takeWheel()) callOnPlayer("ZoomStep", engine::Value(notches));
  phone_->feed([this](const std::string& op, const engine::Value& arg) { callOnPlayer(op, arg); });
  pauseWhenHidden();
}

// The keys' fingers go down in the touch controls' areas, wherever the player's settings put them.
std::optional<backends::TouchAreas> Client::touchAreas() const {
  engine::SceneObject* player = engine_->find("Player");
  auto* controls = player ? player->getComponent<FPSInputController>() : nullptr;
  if (!controls) return std::nullopt;
  auto rect = [](const kit::TouchArea& a) { return glm::vec4(a.x(), a.y(), a.width(), a.height()); };
  return backends::TouchAreas{rect(controls->touchMove), rect(controls->touchAim), rect(controls->touchShoot),
                              rect(controls->touchZoom)};
}

namespace {
presentation::FocusStep focusStep(backends::FocusStep s) {
  switch (s) {
    case backends::FocusStep::Up:
      return presentation::FocusStep::Up;
    case backends::FocusStep::Down:
      return presentation::FocusStep::Down;
    case backends::FocusStep::Left:
      return presentation::FocusStep::Left;
    case backends::FocusStep::Right:
      return presentation::FocusStep::Right;
    case backends::FocusStep::Press:
      break;
  }
  return presentation::FocusStep::Press;
}
}  // namespace

// The focus walks the UI as it stands now (a driver may have loaded a scene since the last
// picture). Under a full-screen ad, A and Enter press its close or skip control instead.
void Client::walkFocus() {
  std::vector<backends::FocusStep> steps = input_.takeFocusSteps();
  if (steps.empty() && !focus_.focused()) return;
  focusLayout_.compute(*engine_, window_->pixelWidth(), window_->pixelHeight());
  focus_.refresh(focusLayout_);
  for (backends::FocusStep step : steps)
    if (!fullScreenAd())
      focus_.step(focusStep(step), focusLayout_);
    else if (step == backends::FocusStep::Press)
      presentation::apply(*engine_, presentation::pressOf(*fullScreenAd()));
}

void Client::callOnPlayer(const std::string& operation, const engine::Value& argument) {
  using K = engine::Value::Kind;
  const float value = argument.kind == K::Bool    ? (argument.b ? 1.0f : 0.0f)
                      : argument.kind == K::Float ? argument.f
                                                  : static_cast<float>(argument.i);
  engine_->notePlayerAction({engine::PlayerAction::Kind::Call, nullptr, value, operation, argument.kind == K::Bool});
  if (engine::SceneObject* player = engine_->find("Player"))
    for (const auto& c : player->components()) engine::callOperation(*c, operation, argument);
}

// A player who leaves the game (a tab in the background, a minimised window, another window in
// front) comes back to a paused level, as if they had pressed the pause control, with its sound
// stopped; elsewhere nothing changes.
void Client::pauseWhenHidden() {
  if (window_->takeHidden()) pressPause();
}

void Client::pressPause() {
  engine::SceneObject* pause = engine_->find("PauseButton");
  if (!pause || !pause->activeInHierarchy()) return;
  if (auto* button = pause->getComponent<engine::Button>()) button->click();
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
    const ReplayPlayer& player = watch_->player();
    f.watch =
        backends::WatchBar{watch_->speed(), player.frames() ? float(player.played()) / float(player.frames()) : 1.0f};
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
    phone_->feel();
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

void Client::addWindowCommands(Driver& d) {
  d.addCommand(
      "quality",
      [this](Driver&, std::string_view args) -> DriverReply {
        static constexpr const char* kNames[] = {"low", "medium", "high"};
        std::string_view name = trimBlanks(args);
        if (!name.empty()) {
          presentation::Quality q;
          if (!presentation::qualityNamed(name, q)) return DriverReply::failure("usage: quality [low|medium|high]");
          settings::write(engine_->prefs(), settings::GraphicsQuality, static_cast<int>(q));
          settings::applyGraphics(*engine_);
        }
        return DriverReply::success(jsonString(kNames[std::clamp(engine_->renderSettings().quality, 0, 2)]));
      },
      "quality [low|medium|high]");
  d.addCommand(
      "watch",
      [this](Driver&, std::string_view args) -> DriverReply {
        const std::string_view what = trimBlanks(args);
        double speed = 0;
        if (!watch_ && !what.empty()) return DriverReply::failure("no hunt is being watched");
        if (what == "faster") {
          watch_->faster();
        } else if (what == "slower") {
          watch_->slower();
        } else if (what == "leave") {
          stopWatching();
        } else if (what.starts_with("speed ") && parseNumber(trimBlanks(what.substr(6)), speed) && speed >= 0.125 &&
                   speed <= 16.0) {
          watch_->setSpeed(speed);
        } else if (!what.empty()) {
          return DriverReply::failure("usage: watch [faster|slower|leave|speed X (0.125 to 16)]");
        }
        if (!watch_) return DriverReply::success("{\"watching\":false}");
        const ReplayPlayer& p = watch_->player();
        return DriverReply::success("{\"watching\":true,\"played\":" + std::to_string(p.played()) +
                                    ",\"frames\":" + std::to_string(p.frames()) +
                                    ",\"speed\":" + jsonFloat(static_cast<float>(watch_->speed())) +
                                    ",\"scene\":" + jsonString(watch_->engine().activeSceneName()) + "}");
      },
      "watch [faster|slower|leave|speed X]");
  // What is heard: the game's sound (held while a watch plays) and the watch's.
  d.addCommand(
      "sound",
      [this](Driver&, std::string_view args) -> DriverReply {
        if (!trimBlanks(args).empty()) return DriverReply::failure("usage: sound");
        std::string reply = std::string("{\"device\":") + (audio_->available() ? "true" : "false") +
                            ",\"game\":{\"playing\":" + std::to_string(sound_->playing()) +
                            ",\"held\":" + (sound_->held() ? "true" : "false") + "},\"watch\":";
        if (!watchSound_) return DriverReply::success(reply + "null}");
        const engine::Engine& e = watch_->engine();
        return DriverReply::success(reply + "{\"playing\":" + std::to_string(watchSound_->playing()) +
                                    ",\"heard\":" + std::to_string(watchSound_->heard()) +
                                    ",\"rate\":" + jsonFloat(watchSound_->rate()) +
                                    ",\"effects\":" + jsonFloat(e.audioGain(engine::AudioGroup::Effects)) +
                                    ",\"music\":" + jsonFloat(e.audioGain(engine::AudioGroup::Music)) + "}}");
      },
      "sound");
  // The player leaving the window and coming back, as the platform tells it (handled in the next frame).
  d.addCommand(
      "window",
      [this](Driver&, std::string_view args) -> DriverReply {
        const std::string_view what = trimBlanks(args);
        if (what != "away" && what != "back") return DriverReply::failure("usage: window away|back");
        window_->postAway(what == "away");
        return DriverReply::success();
      },
      "window away|back");
  d.addCommand(
      "screenshot",
      [this](Driver&, std::string_view args) -> DriverReply {
        std::string name(trimBlanks(args));
        if (name.empty() || name.find('/') != std::string::npos) return DriverReply::failure("usage: screenshot NAME");
        std::string error, path = screenshotPath(name);
        if (!render(0.0f, path, error)) return DriverReply::failure(error);
        return DriverReply::success(jsonString(path));
      },
      "screenshot NAME");
  d.addCommand(
      "frame",
      [this](Driver&, std::string_view) -> DriverReply {
        return DriverReply::success("{\"drawCalls\":" + std::to_string(renderer_.lastDrawCalls()) +
                                    ",\"triangles\":" + std::to_string(renderer_.lastTriangles()) + ",\"models\":" +
                                    std::to_string(renderer_.lastInstances()) + ",\"frameMs\":" + jsonFloat(frameMs_) +
                                    ",\"width\":" + std::to_string(window_->pixelWidth()) +
                                    ",\"height\":" + std::to_string(window_->pixelHeight()) + "}");
      },
      "frame");
  // The player's own input, through the window's path: UI first, else a touch.
  d.addCommand(
      "click",
      [this](Driver& driver, std::string_view args) -> DriverReply {
        auto words = splitWords(args);
        double x = 0, y = 0;
        if (words.size() != 2 || !parseNumber(words[0], x) || !parseNumber(words[1], y))
          return DriverReply::failure("usage: click X Y");
        glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
        auto h = handlers();
        bool ui = h.pointer({backends::PointerEvent::Kind::Down, p, 0});
        if (!ui) input_.mouseButton(1, true, p);
        driver.stepFrames(1);
        h.pointer({backends::PointerEvent::Kind::Up, p, 0});
        input_.mouseButton(1, false, p);
        driver.stepFrames(1);
        return DriverReply::success(jsonString(ui ? "ui" : "touch"));
      },
      "click X Y");
  d.addCommand(
      "keyboard",
      [this](Driver&, std::string_view args) -> DriverReply {
        std::string_view name, state;
        if (!splitLastWord(args, name, state) || (state != "down" && state != "up"))
          return DriverReply::failure("usage: keyboard KEY down|up (a key's name: W, Space, Escape, F11, Left Shift)");
        // The keyboard's key, through the player's bindings as a key of the window.
        int code = engine::keycode::named(name);
        if (!code) return DriverReply::failure("no key " + std::string(name));
        backends::routeKey(*window_, input_, handlers(), code, state == "down");
        return DriverReply::success();
      },
      "keyboard KEY down|up");
  d.addCommand(
      "wheel",
      [this](Driver& driver, std::string_view args) -> DriverReply {
        long long notches = 0;
        if (!parseInteger(trimBlanks(args), notches, -100, 100))
          return DriverReply::failure("usage: wheel NOTCHES (-100 to 100, positive away from the player)");
        input_.wheel(static_cast<int>(notches));
        driver.stepFrames(1);
        return DriverReply::success();
      },
      "wheel NOTCHES");
}

}  // namespace wildpath
