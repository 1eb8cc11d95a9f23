// Which links a client hands to a browser: web pages only, since a file or a custom scheme could
// start any program.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace backends {

/// True for an http:// or https:// address (the scheme in any case).
inline bool isWebLink(std::string_view url) {
  std::string head(url.substr(0, 8));
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

}  // namespace backends
