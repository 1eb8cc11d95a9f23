// The desktop's way of opening a link: the player's browser, through SDL (never a shell).
#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Log;
}

namespace backends {

/// An opener for Engine::setLinkOpener: hands an http(s) link to the system's browser and logs a
/// line naming the link when that fails or when the link is of another kind.
std::function<void(std::string_view)> desktopLinkOpener(engine::Log& log);

}  // namespace backends
