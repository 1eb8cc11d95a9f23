/*
 * Passes http and https links to SDL and logs each outcome; the returned opener holds a reference
 * to the log, so the log must outlive it.
 */
#include "backends/sdl/link_opener.h"

#include <SDL.h>

#include <string>

#include "backends/window/web_link.h"
#include "platform/engine/log.h"

namespace backends {

std::function<void(std::string_view)> desktopLinkOpener(engine::Log& log) {
  return [&log](std::string_view link) {
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string url(link);
    if (!isWebLink(url)) {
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
