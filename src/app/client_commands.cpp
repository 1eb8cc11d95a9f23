// The driver's commands of the game's window: what only a window has (its picture, its sound, the
// player's own mouse, keys and wheel, a watch of a recorded hunt), beside the driver's own.
#include <algorithm>
#include <string>

#include "app/client.h"
#include "app/watch_bar_check.h"
#include "platform/engine/key_code.h"
#include "platform/engine/ui.h"
#include "presentation/render_quality.h"
#include "state/settings.h"

namespace wildpath {

// Gives the driver text commands whose handlers capture this client and act on its window, sound,
// input and watch. A handler parses its words, replies with a usage line on a mismatch, and
// otherwise acts and answers, mostly in JSON. Watches come and go between commands, so handlers
// look at watch_ when they run and not when they are registered. Commands that step frames come
// back through the hook set in driver(), so input queued here is read by feed or feedWatch.
void Client::addWindowCommands(Driver& d) {
  // While a hunt is watched the screen is the watch's, its bar over it.
  addUiDriverCommands(d, [this]() -> UiShown {
    if (!watch_) return {};
    // The engine is lent, not given: stopWatching destroys it, so the pointer holds only while
    // this watch lasts.
    return {&watch_->engine(),
            [this](const presentation::TextMetrics& metrics, const presentation::UiLayout& under, int w, int h) {
              // watchBar reads watch_ without a check, so this callback may run only during a
              // watch.
              const backends::WatchBar bar = watchBar();
              return watchBarFaults(
                  backends::layOutWatchBar(bar, metrics, float(w), float(h), engine::referenceScale(w, h)), under,
                  metrics, w, h, bar.leastText);
            }};
  });
  d.addCommand(
      "quality",
      [this](Driver&, std::string_view args) -> DriverReply {
        // The order matters: the reply below picks the name by the quality's number, 0 to 2.
        static constexpr const char* kNames[] = {"low", "medium", "high"};
        std::string_view name = trimBlanks(args);
        if (!name.empty()) {
          presentation::Quality q;
          if (!presentation::qualityNamed(name, q)) return DriverReply::failure("usage: quality [low|medium|high]");
          settings::write(engine_->prefs(), settings::GraphicsQuality, static_cast<int>(q));
          // Applied at once because the reply reads the render settings before another frame runs,
          // and watchFrame applies only the audio settings.
          settings::applyGraphics(*engine_);
        }
        // The clamp keeps the index inside kNames: a quality of 5 would read as "high", -1 as
        // "low".
        return DriverReply::success(jsonString(kNames[std::clamp(engine_->renderSettings().quality, 0, 2)]));
      },
      "quality [low|medium|high]");
  d.addCommand(
      "watch",
      [this](Driver&, std::string_view args) -> DriverReply {
        const std::string_view what = trimBlanks(args);
        double speed = 0;
        // A bare "watch" is still answered without a hunt; refusing other words here lets the
        // branches below use watch_ unchecked.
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
          // A speed out of range ends here too: "speed 20" parses but fails the upper bound, while
          // 0.125 and 16 themselves are accepted.
          return DriverReply::failure("usage: watch [faster|slower|leave|speed X (0.125 to 16)]");
        }
        // Tested again because "leave" has just dropped the watch.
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
        // The gains come from the watch's engine, which watchFrame keeps to the player's settings
        // through hearAs.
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
        // A slash would lead away from the folder screenshotPath chooses.
        if (name.empty() || name.find('/') != std::string::npos) return DriverReply::failure("usage: screenshot NAME");
        // "shot" becomes "shot.png"; a name already ending in .png is kept.
        std::string error, path = screenshotPath(name);
        // Draws a new picture with no time passing and steps no scripts; during a watch it shows
        // the watch.
        if (!render(0.0f, path, error)) return DriverReply::failure(error);
        return DriverReply::success(jsonString(path));
      },
      "screenshot NAME");
  d.addCommand(
      "frame",
      [this](Driver&, std::string_view) -> DriverReply {
        // These counts belong to the last picture drawn, while frameMs is a running mean: after a
        // steady 10 ms, one 30 ms frame reads 12.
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
        auto h = input_.handlers();
        // During a watch the handler works the bar and returns true, so no touch follows.
        bool ui = h.pointer({backends::PointerEvent::Kind::Down, p, 0});
        if (!ui) input_.mapper().mouseButton(1, true, p);
        // The press needs a frame of its own before the release, so that the game sees it held.
        driver.stepFrames(1);
        // The handler looks for a watch at each event, so if the press left the hunt, the release
        // goes to the game's UI.
        h.pointer({backends::PointerEvent::Kind::Up, p, 0});
        input_.mapper().mouseButton(1, false, p);
        driver.stepFrames(1);
        return DriverReply::success(jsonString(ui ? "ui" : "touch"));
      },
      "click X Y");
  d.addCommand(
      "keyboard",
      [this](Driver&, std::string_view args) -> DriverReply {
        std::string_view name, state;
        // The last word is the state and the rest the key, so "Left Shift down" gives "Left Shift"
        // and "down".
        if (!splitLastWord(args, name, state) || (state != "down" && state != "up"))
          return DriverReply::failure("usage: keyboard KEY down|up (a key's name: W, Space, Escape, F11, Left Shift)");
        // The keyboard's key, through the player's bindings as a key of the window.
        int code = engine::keycode::named(name);
        if (!code) return DriverReply::failure("no key " + std::string(name));
        // No frame is stepped here, unlike click and wheel: the caller steps as many as the key
        // should stay down before sending "up".
        backends::routeKey(*window_, input_.mapper(), input_.handlers(), code, state == "down");
        return DriverReply::success();
      },
      "keyboard KEY down|up");
  d.addCommand(
      "wheel",
      [this](Driver& driver, std::string_view args) -> DriverReply {
        long long notches = 0;
        if (!parseInteger(trimBlanks(args), notches, -100, 100))
          return DriverReply::failure("usage: wheel NOTCHES (-100 to 100, positive away from the player)");
        input_.mapper().wheel(static_cast<int>(notches));
        // The notches wait in the mapper until this frame takes them: feed passes them to the
        // player's zoom, feedWatch discards them.
        driver.stepFrames(1);
        return DriverReply::success();
      },
      "wheel NOTCHES");
}

}  // namespace wildpath
