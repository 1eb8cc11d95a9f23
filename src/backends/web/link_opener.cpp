#include "backends/web/link_opener.h"

#include <emscripten.h>

#include <string>

#include "backends/window/web_link.h"
#include "platform/engine/log.h"

namespace backends {

std::function<void(std::string_view)> browserLinkOpener(engine::Log& log) {
  return [&log](std::string_view link) {
    const std::string url(link);
    if (!isWebLink(url)) {
      log.write("Link not opened, not an http or https address: " + url);
      return;
    }
    // The new tab gets no handle on the game's ("noopener" would also hide whether it opened).
    const int opened = EM_ASM_INT(
        {
          var tab = window.open(UTF8ToString($0), "_blank");
          if (tab) tab.opener = null;
          return tab ? 1 : 0;
        },
        url.c_str());
    log.write((opened ? "Open link: " : "Link not opened (the browser blocked it): ") + url);
  };
}

}  // namespace backends
