// Keys of a keyboard by a number of the game's own, the same on every platform: letters, digits
// and punctuation are their (upper-case) characters, the other keys numbers above 255. The
// window turns its platform's keys into these; the player's key bindings store them.
#pragma once

#include <string>
#include <string_view>

namespace engine::keycode {

inline constexpr int Backspace = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32;
/// F1 to F12 are F1 + 0 to F1 + 11.
inline constexpr int F1 = 0x101;
inline constexpr int Up = 0x111, Down = 0x112, Left = 0x113, Right = 0x114;
inline constexpr int LeftShift = 0x121, RightShift = 0x122, LeftCtrl = 0x123, RightCtrl = 0x124, LeftAlt = 0x125,
                     RightAlt = 0x126;
inline constexpr int Insert = 0x131, Delete = 0x132, Home = 0x133, End = 0x134, PageUp = 0x135, PageDown = 0x136;

/// The key's name as the player reads it ("W", "F11", "Space", "Left Shift"), "" for no key we know.
std::string name(int code);
/// The code of a key by its name (any case), 0 when there is none.
int named(std::string_view keyName);

}  // namespace engine::keycode
