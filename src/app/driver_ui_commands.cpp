// `ui check`: the layout faults of what is on screen now, judged on the screen size the scripts
// see and with the font the window draws with.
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

DriverReply ui(Driver& d, std::string_view args) {
  if (trimBlanks(args) != "check") return DriverReply::failure("usage: ui check");
  engine::Engine& e = d.engine();
  const LayoutFont& lf = e.service<LayoutFont>();
  if (!lf.font.loaded()) return DriverReply::failure("no font to measure text with: " + lf.error);
  const int w = e.input().screenWidth(), h = e.input().screenHeight();
  presentation::UiLayout layout;
  layout.compute(e, w, h);
  std::string json = "[";
  for (const presentation::LayoutFault& f : presentation::checkLayout(e, layout, lf.font.metrics(), w, h)) {
    if (json.size() > 1) json += ",";
    json += "{\"fault\":" + jsonString(f.fault) + ",\"widget\":" + jsonString(f.widget);
    if (!f.other.empty()) json += ",\"other\":" + jsonString(f.other);
    json += "}";
  }
  return DriverReply::success(json + "]");
}

}  // namespace

void addUiDriverCommands(Driver& driver) { driver.addCommand("ui", ui, "ui check"); }

}  // namespace wildpath
