// Numbers as text and back, exactly as the standard library's <charconv> writes and reads them, also
// on standard libraries that have only its integer forms (the browser build's). There the portable
// versions below stand in, so every build prints and reads the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The shortest text that reads back as the same float: "0.1", "1e+20", "1e-07", "-0", "inf", "nan".
std::string shortestText(float x);
/// The shortest text that reads back as the same double.
std::string shortestText(double x);
/// The shortest text with no exponent that reads back as the same float: "30", "42.5", "0.0000001".
std::string fixedText(float x);
/// The double that the whole of text spells ("-2.5", "1e3", ".5", "inf"; no blanks, no '+', no hex);
/// none when anything is left over or the value is too large or too small to be a double.
std::optional<double> readDouble(std::string_view text);

/// The same four on snprintf, strtof and strtod alone (in the C locale, which the game never
/// changes); the functions above use them where the library has no floating-point <charconv>.
/// Built everywhere, so tests hold them to the library.
namespace portable {
/// As engine::shortestText(float).
std::string shortestText(float x);
/// As engine::shortestText(double).
std::string shortestText(double x);
/// As engine::fixedText(float).
std::string fixedText(float x);
/// As engine::readDouble.
std::optional<double> readDouble(std::string_view text);
}  // namespace portable

}  // namespace engine
