/*
 * Converts numbers to text and back through the library's floating-point <charconv> where its
 * feature macro is defined, and otherwise hands each call to the portable namespace.
 */
#include "platform/engine/number_text.h"

#include <charconv>

namespace engine {

#if defined(__cpp_lib_to_chars)

namespace {
// Enough for the longest fixed float: 45 zeros after the point and nine digits.
constexpr size_t kBuffer = 128;

template <typename T>
std::string toChars(T x) {
  char buf[kBuffer];
  auto r = std::to_chars(buf, buf + kBuffer, x);
  // to_chars writes no terminating zero; the text ends at r.ptr.
  return std::string(buf, r.ptr);
}
}  // namespace

std::string shortestText(float x) { return toChars(x); }
std::string shortestText(double x) { return toChars(x); }

std::string fixedText(float x) {
  char buf[kBuffer];
  auto r = std::to_chars(buf, buf + kBuffer, x, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::optional<double> readDouble(std::string_view text) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars accepts a prefix: for "1.5x" it reads 1.5 without an error and stops at the x, so
  // the end is compared too.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

#else

std::string shortestText(float x) { return portable::shortestText(x); }
std::string shortestText(double x) { return portable::shortestText(x); }
std::string fixedText(float x) { return portable::fixedText(x); }
std::optional<double> readDouble(std::string_view text) { return portable::readDouble(text); }

#endif

}  // namespace engine
