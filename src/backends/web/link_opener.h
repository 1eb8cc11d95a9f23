// The page's way of opening a link: a new tab of the player's browser.
#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Log;
}

namespace backends {

/// An opener for Engine::setLinkOpener: opens an http(s) link in a new tab and logs a line naming
/// the link when the browser blocks it or when the link is of another kind.
std::function<void(std::string_view)> browserLinkOpener(engine::Log& log);

}  // namespace backends
