// The keyboard's keys that never reach the game where it runs, as a service of the engine: a
// browser keeps the F keys (full screen, find, its developer tools) and its shortcuts' keys for
// itself, so a page never gets them. The window's client puts them in place; without it, every
// key reaches the game. What the game tells the player of their keys leaves these out.
#pragma once

#include <algorithm>
#include <vector>

namespace wildpath::keyboard {

struct KeptKeys {
  /// Key codes (platform/engine/key_code.h).
  std::vector<int> codes;

  bool kept(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
};

}  // namespace wildpath::keyboard
