#include "backends/sdl/link_opener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/log.h"

namespace backends {

namespace {

bool webLink(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

}  // namespace

std::function<void(std::string_view)> desktopLinkOpener(engine::Log& log) {
  return [&log](std::string_view link) {
    const std::string url(link);
    // Only web pages reach the browser: a file or custom scheme could start any program.
    if (!webLink(url)) {
      log.write("Link not opened, not an http or https address: " + url);
      return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
      log.write("Link not opened: " + url + ": " + SDL_GetError());
    else
      log.write("Open link: " + url);
  };
}

}  // namespace backends
