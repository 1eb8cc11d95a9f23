/*
 * Translates key codes to names and back. Characters stand for themselves, function keys are
 * computed from F1, and the remaining keys come from one table that both directions search. The
 * reverse lookup asks name() whether a single character is a key, so the two agree on which
 * characters count.
 */
#include "platform/engine/key_code.h"

#include <cctype>
#include <utility>

namespace engine::keycode {

namespace {
constexpr std::string_view kPunctuation = "-=[];',./\\`";

constexpr std::pair<int, const char*> kNamed[] = {{Backspace, "Backspace"},
                                                  {Tab, "Tab"},
                                                  {Enter, "Enter"},
                                                  {Escape, "Escape"},
                                                  {Space, "Space"},
                                                  {Up, "Up"},
                                                  {Down, "Down"},
                                                  {Left, "Left"},
                                                  {Right, "Right"},
                                                  {LeftShift, "Left Shift"},
                                                  {RightShift, "Right Shift"},
                                                  {LeftCtrl, "Left Ctrl"},
                                                  {RightCtrl, "Right Ctrl"},
                                                  {LeftAlt, "Left Alt"},
                                                  {RightAlt, "Right Alt"},
                                                  {Insert, "Insert"},
                                                  {Delete, "Delete"},
                                                  {Home, "Home"},
                                                  {End, "End"},
                                                  {PageUp, "Page Up"},
                                                  {PageDown, "Page Down"}};

// Equal sizes keep b[i] in range; the casts matter because tolower is undefined for a negative
// char.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

std::string name(int code) {
  // The range check must come before the cast: 0x12D narrowed to a char would be 0x2D and pass for
  // "-". Lower-case letters are not codes, so 'a' gets no name.
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ||
      (code > 0 && code < 128 && kPunctuation.find(static_cast<char>(code)) != std::string_view::npos))
    return std::string(1, static_cast<char>(code));
  // F1 + 10 gives "F11".
  if (code >= F1 && code < F1 + 12) return "F" + std::to_string(code - F1 + 1);
  for (const auto& [c, n] : kNamed)
    if (c == code) return n;
  return {};
}

int named(std::string_view keyName) {
  if (keyName.size() == 1) {
    // "w" becomes 'W', which has a name, so 87 is returned; "!" has none and gives 0. A single
    // blank gives 32, because name(32) is "Space".
    int c = std::toupper(static_cast<unsigned char>(keyName[0]));
    return name(c).empty() ? 0 : c;
  }
  for (int f = 0; f < 12; ++f)
    if (sameName(keyName, "F" + std::to_string(f + 1))) return F1 + f;
  for (const auto& [c, n] : kNamed)
    if (sameName(keyName, n)) return c;
  return 0;
}

}  // namespace engine::keycode
