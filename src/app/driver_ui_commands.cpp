// `ui check`: the layout faults of what is on screen now, judged on the screen size the scripts
// see and with the font the window draws with; with `--css-scale N` as a touch screen of N screen
// pixels per CSS pixel shows it, which the session's screen is from then on (else as the screen
// the session has: `drive --css-scale`, or the window's own). While the window shows a hunt watched
// again, that hunt's screen and the bar over it are judged.
#include "app/driver.h"
#include "backends/font/font.h"
#include "content/data_file.h"
#include "platform/engine/engine.h"
#include "presentation/ui_check.h"

namespace wildpath {

namespace {

// The font, baked once per engine on the first check.
struct LayoutFont {
  explicit LayoutFont(engine::Engine&) { font.load(backends::defaultFontPath(content::fontDir()), error); }
  backends::Font font;
  std::string error;
};

DriverReply ui(Driver& d, std::string_view args, const std::function<UiShown()>& shown) {
  constexpr const char* kUsage = "usage: ui check [--css-scale N] (N from 0.5 to 8 screen pixels per CSS pixel)";
  const std::vector<std::string_view> words = splitWords(args);
  if (words.empty() || words[0] != "check" || (words.size() != 1 && words.size() != 3) ||
      (words.size() == 3 && words[1] != "--css-scale"))
    return DriverReply::failure(kUsage);
  engine::Engine& e = d.engine();
  engine::Input& input = e.input();
  // From here on the session's screen is that touch screen: the scripts that lay rows out for a
  // finger follow it from the next frame.
  if (words.size() == 3) {
    double scale = 0.0;
    if (!parseNumber(words[2], scale) || !(scale >= 0.5 && scale <= 8.0))
      return DriverReply::failure("css scale " + std::string(words[2]) + " is not a number from 0.5 to 8");
    input.setDevice(static_cast<float>(scale), true);
  }
  const LayoutFont& lf = e.service<LayoutFont>();
  if (!lf.font.loaded()) return DriverReply::failure("no font to measure text with: " + lf.error);
  const int w = input.screenWidth(), h = input.screenHeight();
  const UiShown instead = shown ? shown() : UiShown{};
  engine::Engine& judged = instead.engine ? *instead.engine : e;
  presentation::UiLayout layout;
  layout.setTextMetrics(lf.font.metrics());
  layout.compute(judged, w, h);
  std::vector<presentation::LayoutFault> faults =
      presentation::checkLayout(judged, layout, lf.font.metrics(), w, h, !instead.engine);
  if (instead.drawnOver)
    for (presentation::LayoutFault& f : instead.drawnOver(lf.font.metrics(), layout, w, h))
      faults.push_back(std::move(f));
  std::string json = "[";
  for (const presentation::LayoutFault& f : faults) {
    if (json.size() > 1) json += ",";
    json += "{\"fault\":" + jsonString(f.fault) + ",\"widget\":" + jsonString(f.widget);
    if (!f.other.empty()) json += ",\"other\":" + jsonString(f.other);
    json += "}";
  }
  return DriverReply::success(json + "]");
}

}  // namespace

void addUiDriverCommands(Driver& driver, std::function<UiShown()> shown) {
  driver.addCommand(
      "ui", [shown = std::move(shown)](Driver& d, std::string_view args) { return ui(d, args, shown); },
      "ui check [--css-scale N]");
}

}  // namespace wildpath
