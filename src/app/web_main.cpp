// The browser page's entry point: the game in the page's canvas, one Client::tick() in each of the
// browser's animation frames, and the page's handle on it (web/wildpath_api.js makes it
// `window.wildpath`): the driver's protocol, holding the frame loop, the back gesture, and the
// download of a saved hunt.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/client.h"
#include "app/driver.h"
#include "app/model_pack_file.h"
#include "app/player_store.h"
#include "backends/web/link_opener.h"
#include "backends/web/web_window.h"
#include "platform/engine/registry.h"

namespace {

// Everything the page's frames and calls reach; it lives as long as the page.
struct Page {
  std::unique_ptr<wildpath::Client> client;
  backends::WebWindow* window = nullptr;
  bool held = false;
  bool shown = false;
  double lastTick = 0.0;
  std::string answer;
};

// The models come after the first frame: the menu shows while the pack is fetched beside the page.
void modelsArrived(void* data, void* bytes, int size) {
  auto* page = static_cast<Page*>(data);
  try {
    page->client->setModels(std::make_shared<const presentation::ModelPack>(presentation::ModelPack::read(
        std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(size)), "models.pack")));
    EM_ASM(Module.wildpathModels && Module.wildpathModels());
  } catch (const presentation::ModelPackError& e) {
    page->client->engine().log().write(std::string("Models are not drawn: ") + e.what());
  }
}

void modelsMissing(void* data) {
  static_cast<Page*>(data)->client->engine().log().write("Models are not drawn: models.pack could not be fetched");
}

// A tab cannot close itself: the exit dialog's "Yes" leaves the player in the menu, the dialog
// closed, as its "No" does.
void stayInTheTab(engine::Engine& engine) {
  engine.clearQuitRequest();
  if (engine::Component* menu = wildpath::findInstance(engine, "menuController"))
    engine::callOperation(*menu, "BtnExitYesNo", engine::Value(std::string("ENo")));
}

void frame(void* data) {
  auto* page = static_cast<Page*>(data);
  if (page->held) return;
  // The browser calls at the display's rate: a frame cap skips the calls that come too soon (less
  // a few milliseconds, as the calls come a little early or late).
  const double now = emscripten_get_now() / 1000.0, least = page->client->frameSeconds();
  if (least > 0.0 && now - page->lastTick < least - 0.004) return;
  page->lastTick = now;
  page->client->tick();
  if (page->client->engine().quitRequested()) stayInTheTab(page->client->engine());
  if (!page->shown) {
    page->shown = true;
    EM_ASM(Module.wildpathFirstFrame && Module.wildpathFirstFrame());
    emscripten_async_wget_data("models.pack", page, modelsArrived, modelsMissing);
  }
}

}  // namespace

extern "C" {

/// One driver command line; the answer line stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* wildpath_drive(Page* page, const char* line) {
  page->answer = page->client->driver().execute(line ? line : "").line();
  if (page->client->engine().quitRequested()) stayInTheTab(page->client->engine());
  return page->answer.c_str();
}

/// Stop (1) or restart (0) the page's own frames, so a test steps them through the driver.
EMSCRIPTEN_KEEPALIVE void wildpath_hold(Page* page, int held) { page->held = held != 0; }

/// The phone's back gesture: the back key for one frame.
EMSCRIPTEN_KEEPALIVE void wildpath_back(Page* page) { page->window->pressBack(); }

}  // extern "C"

int main() {
  auto window = std::make_unique<backends::WebWindow>("#canvas");
  window->open();
  std::string error;
  auto* page = new Page;  // never freed: the page ends with the tab
  page->window = window.get();
  wildpath::ClientOptions options;
  options.fontPath = "/fonts/DejaVuSans.ttf";
  options.openStore = [](engine::Log& log) { return wildpath::openBrowserStore(log); };
  // SAVE REPLAY: the page hands the hunt's recording to the browser as a download (web/wildpath_api.js).
  options.saveReplay = [](const std::string& bytes, std::string&) {
    EM_ASM({ Module.wildpathSaveReplay&& Module.wildpathSaveReplay(HEAPU8.slice($0, $0 + $1)); }, bytes.data(),
           bytes.size());
    return true;
  };
  page->client = std::make_unique<wildpath::Client>(std::move(window), options);
  page->client->engine().log().addSink([](std::string_view line) {
    std::string text(line);
    EM_ASM({ console.log(UTF8ToString($0)); }, text.c_str());
  });
  page->client->engine().setLinkOpener(backends::browserLinkOpener(page->client->engine().log()));
  if (!page->client->start(error)) {
    EM_ASM({ Module.wildpathFailed&& Module.wildpathFailed(UTF8ToString($0)); }, error.c_str());
    return 1;
  }
  EM_ASM({ Module.wildpathStarted&& Module.wildpathStarted($0); }, page);
  // The first frame now rather than at the next animation frame: the splash shows one display
  // refresh sooner.
  frame(page);
  emscripten_set_main_loop_arg(frame, page, 0, false);
  return 0;
}
