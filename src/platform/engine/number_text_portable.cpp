// The shortest text of a number on printf alone: the fewest significant digits that read back as
// the same value, nearest the value when several do, laid out as <charconv> lays them out.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/engine/number_text.h"

namespace engine::portable {

namespace {

// A positive finite value rounded to digits[0].digits[1..count) × 10^exponent.
struct Decimal {
  char digits[24];
  int count = 0;
  int exponent = 0;
};

float parse(const char* text, float) { return std::strtof(text, nullptr); }
double parse(const char* text, double) { return std::strtod(text, nullptr); }

// The value of type T nearest the decimal, as the library reads it.
template <typename T>
T readBack(const Decimal& d) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*se%d", d.count, d.digits, d.exponent - d.count + 1);
  return parse(buf, T{});
}

// The nearest decimal with `count` significant digits: printf rounds exactly, ties to even.
Decimal nearest(double x, int count) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*e", count - 1, x);
  Decimal d;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits[d.count++] = *p;
  d.exponent = std::atoi(p + 1);
  return d;
}

// The next decimal of the same length up (+1) or down (-1), across a power of ten if need be.
Decimal neighbour(Decimal d, int step) {
  int i = d.count - 1;
  if (step > 0) {
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits[0] = '1';
      ++d.exponent;
    }
  } else {
    // The first digit is never 0, so the borrow stops there at the latest.
    while (i > 0 && d.digits[i] == '0') d.digits[i--] = '9';
    --d.digits[i];
    if (d.digits[0] == '0') {
      for (int k = 0; k < d.count; ++k) d.digits[k] = '9';
      --d.exponent;
    }
  }
  return d;
}

// Some decimal of `count` digits that reads back as x, the nearest one when there are several.
// When any does, it is the nearest or, where the gap to the next value below is the narrower
// (x a power of two), the neighbour of the nearest on the other side of x.
template <typename T>
bool shortestOfLength(T x, int count, Decimal& out) {
  const Decimal n = nearest(x, count);
  const T back = readBack<T>(n);
  if (back == x) {
    out = n;
    return true;
  }
  // Reading is monotonic: a decimal that reads back below x lies below x.
  const Decimal other = neighbour(n, back < x ? +1 : -1);
  if (readBack<T>(other) != x) return false;
  out = other;
  return true;
}

// The fewest digits that read back as x (positive, finite). Having a decimal of some length that
// reads back implies one of every greater length (append zeros), so a bisection finds the fewest,
// and the fewest never end in 0.
template <typename T>
Decimal shortestDecimal(T x) {
  int lo = 1, hi = std::numeric_limits<T>::max_digits10;
  Decimal best, d;
  bool found = false;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (shortestOfLength(x, mid, d)) {
      best = d;
      found = true;
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  // max_digits10 digits always read back.
  return found ? best : nearest(x, hi);
}

std::string specialText(double x) {
  if (std::isnan(x)) return std::signbit(x) ? "-nan" : "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  return std::signbit(x) ? "-0" : "0";
}

// A whole number is written out exactly ("%.0f"), as <charconv> does: 123456792, not 123456790.
std::string fixedLayout(const Decimal& d, double magnitude) {
  if (d.exponent >= d.count - 1) {
    char buf[320];
    std::snprintf(buf, sizeof buf, "%.0f", magnitude);
    return buf;
  }
  std::string out;
  if (d.exponent >= 0) {
    out.assign(d.digits, static_cast<size_t>(d.exponent) + 1);
    out += '.';
    out.append(d.digits + d.exponent + 1, static_cast<size_t>(d.count - d.exponent - 1));
  } else {
    out = "0.";
    out.append(static_cast<size_t>(-d.exponent - 1), '0');
    out.append(d.digits, static_cast<size_t>(d.count));
  }
  return out;
}

// "1e+20", "1.5e-07": a point only after more than one digit, two exponent digits at least.
std::string scientificLayout(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.count > 1) {
    out += '.';
    out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + buf;
}

// Fixed or scientific, whichever is shorter; fixed when they tie.
template <typename T>
std::string shortest(T x) {
  if (!std::isfinite(x) || x == 0) return specialText(x);
  const T magnitude = std::fabs(x);
  const Decimal d = shortestDecimal(magnitude);
  const int e = d.exponent, n = d.count;
  const int fixedLength = e >= n - 1 ? e + 1 : e >= 0 ? n + 1 : n + 1 - e;
  const int scientificLength = n + (n > 1 ? 1 : 0) + (std::abs(e) >= 100 ? 5 : 4);
  const std::string text = fixedLength <= scientificLength ? fixedLayout(d, magnitude) : scientificLayout(d);
  return x < 0 ? "-" + text : text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != b[i]) return false;
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "nan" or "nan(chars)" with letters, digits and '_' between the brackets, any case.
bool isNanText(std::string_view s) {
  if (s.size() < 3 || !equalsIgnoringCase(s.substr(0, 3), "nan")) return false;
  if (s.size() == 3) return true;
  if (s[3] != '(' || s.back() != ')') return false;
  for (char c : s.substr(4, s.size() - 5))
    if (!isDigit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '_') return false;
  return true;
}

}  // namespace

std::string shortestText(float x) { return shortest(x); }
std::string shortestText(double x) { return shortest(x); }

std::string fixedText(float x) {
  if (!std::isfinite(x) || x == 0) return specialText(x);
  const float magnitude = std::fabs(x);
  const std::string text = fixedLayout(shortestDecimal(magnitude), magnitude);
  return x < 0 ? "-" + text : text;
}

std::optional<double> readDouble(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view body = text.substr(negative ? 1 : 0);
  const double sign = negative ? -1.0 : 1.0;
  if (equalsIgnoringCase(body, "inf") || equalsIgnoringCase(body, "infinity"))
    return sign * std::numeric_limits<double>::infinity();
  if (isNanText(body)) return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);

  // Digits with an optional point (a digit on one side at least), then an optional exponent.
  // strtod would take more (blanks, '+', hex), so the text is checked before it reads it.
  size_t i = 0, digits = 0;
  bool nonzero = false;
  auto skipDigits = [&] {
    for (; i < body.size() && isDigit(body[i]); ++i, ++digits) nonzero |= body[i] != '0';
  };
  skipDigits();
  if (i < body.size() && body[i] == '.') {
    ++i;
    skipDigits();
  }
  if (digits == 0) return std::nullopt;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    const size_t start = i;
    while (i < body.size() && isDigit(body[i])) ++i;
    if (i == start) return std::nullopt;
  }
  if (i != body.size()) return std::nullopt;

  const std::string copy(text);
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  // Not all read: a locale whose decimal point is not '.'.
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  // Beyond the largest double, or nonzero and below half the smallest one.
  if (std::isinf(v) || (v == 0 && nonzero)) return std::nullopt;
  return v;
}

}  // namespace engine::portable
