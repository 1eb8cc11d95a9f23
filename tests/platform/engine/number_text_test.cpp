/*
 * Checks the conversion of floating-point numbers to text and back. Hand-written tables run
 * through two implementations and pin the exact layout, the limits of the range and the texts that
 * must be refused. Where the standard library has floating-point to_chars, the portable writers
 * are also compared with it over large generated samples, and each double's text must read back to
 * the same value. Those samples depend on fixed seeds, so a failure shows up again on the next
 * run.
 */
#include "platform/engine/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/random.h"

namespace {

using Limits = std::numeric_limits<float>;
using DLimits = std::numeric_limits<double>;

// Both implementations: the one the build uses and the portable one that stands in without
// floating-point <charconv>.
struct Impl {
  const char* name;
  std::string (*shortestFloat)(float);
  std::string (*shortestDouble)(double);
  std::string (*fixedFloat)(float);
  // An empty optional means the text was refused; zero is an ordinary result.
  std::optional<double> (*read)(std::string_view);
};
// The same function name fills two members of a row: the parameter type of each pointer picks the
// float or the double overload.
const Impl kImpls[] = {
    {"engine", engine::shortestText, engine::shortestText, engine::fixedText, engine::readDouble},
    {"portable", engine::portable::shortestText, engine::portable::shortestText, engine::portable::fixedText,
     engine::portable::readDouble},
};

TEST(NumberText, WritesTheShortestTextInTheLibrarysLayout) {
  struct F {
    float x;
    const char* shortest;
    const char* fixed;
  };
  // The shortest column takes the fewest digits that still identify the float, then the shorter of
  // plain and exponent form, with plain winning a tie: 0.000123 and 1.23e-04 are both eight
  // characters, so the plain one is expected. The fixed column never uses an exponent, and large
  // whole numbers show every digit of the stored value, which is why 1e20f ends in 2004087734272.
  const F floats[] = {
      {0.0f, "0", "0"},
      {-0.0f, "-0", "-0"},
      {0.1f, "0.1", "0.1"},
      {30.0f, "30", "30"},
      {-42.5f, "-42.5", "-42.5"},
      {1e20f, "1e+20", "100000002004087734272"},
      {1e-7f, "1e-07", "0.0000001"},
      {1e5f, "1e+05", "100000"},   // "1e+05" is the shorter
      {1e-4f, "1e-04", "0.0001"},  // so is "1e-04"
      {0.000123f, "0.000123", "0.000123"},
      {9.5e-5f, "9.5e-05", "0.000095"},
      {123456792.0f, "123456792", "123456792"},              // a whole number is written out exactly
      {1099511627776.0f, "1099511627776", "1099511627776"},  // 2^40: as long as "1.0995116e+12", fixed wins
      {Limits::max(), "3.4028235e+38", "340282346638528859811704183484516925440"},
      {Limits::min(), "1.1754944e-38", "0.000000000000000000000000000000000000011754944"},
      {Limits::denorm_min(), "1e-45", "0.000000000000000000000000000000000000000000001"},
      {Limits::infinity(), "inf", "inf"},
      {-Limits::infinity(), "-inf", "-inf"},
      {Limits::quiet_NaN(), "nan", "nan"},
      {-Limits::quiet_NaN(), "-nan", "-nan"},
  };
  struct D {
    double x;
    const char* shortest;
  };
  // 2^60 takes 19 characters written out and 21 as 1.152921504606847e+18, so the plain form is
  // expected, with its exact digits and not zeros as padding.
  const D doubles[] = {
      {0.3, "0.3"},
      {1e-5, "1e-05"},
      {1e23, "1e+23"},
      {std::ldexp(1.0, 60), "1152921504606846976"},
      {DLimits::max(), "1.7976931348623157e+308"},
      {DLimits::min(), "2.2250738585072014e-308"},
      {DLimits::denorm_min(), "5e-324"},
      {-DLimits::infinity(), "-inf"},
  };
  for (const Impl& impl : kImpls) {
    SCOPED_TRACE(impl.name);
    for (const F& c : floats) {
      EXPECT_EQ(impl.shortestFloat(c.x), c.shortest);
      EXPECT_EQ(impl.fixedFloat(c.x), c.fixed);
    }
    for (const D& c : doubles) EXPECT_EQ(impl.shortestDouble(c.x), c.shortest);
  }
}

TEST(NumberText, ReadsTheWholeTextOrNothing) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // The limits depend on rounding. The smallest double is about 4.94e-324, so 3e-324 rounds up to
  // it, while 2e-324 lies below half of it, would round to zero and is refused. At the top, a
  // final 7 gives the largest double and a final 9 would round to infinity. A zero mantissa is
  // accepted whatever its exponent.
  const Case cases[] = {
      {"2.5", 2.5},
      {"-0", -0.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.5", -0.5},
      {"1.5E3", 1500.0},
      {"00001", 1.0},
      {"0e999999999999", 0.0},
      {"4.9e-324", DLimits::denorm_min()},
      {"3e-324", DLimits::denorm_min()},
      {"1.7976931348623157e308", DLimits::max()},
      {"0.1000000000000000055511151231257827021181583404541015625000000000000000001", 0.1},
      {"INFINITY", DLimits::infinity()},
      {"-inf", -DLimits::infinity()},
      // Refused: not all of it a number, or out of range.
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1e+5x", std::nullopt},
      {"0x10", std::nullopt},
      {"1,5", std::nullopt},
      {"infin", std::nullopt},
      {"nan(", std::nullopt},
      {"1e400", std::nullopt},
      {"1.7976931348623159e308", std::nullopt},
      {"2e-324", std::nullopt},
      {"1e-99999999999999999", std::nullopt},
  };
  for (const Impl& impl : kImpls) {
    SCOPED_TRACE(impl.name);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      const std::optional<double> got = impl.read(c.text);
      // Bits, so that -0 and 0 differ.
      EXPECT_EQ(got ? std::optional(std::bit_cast<uint64_t>(*got)) : std::nullopt,
                c.value ? std::optional(std::bit_cast<uint64_t>(*c.value)) : std::nullopt);
    }
    // NaN is kept out of the table because that compares bits, and a NaN has many bit patterns.
    // Here only being NaN and the sign count. The fatal assertion also protects the dereference
    // after it.
    for (const char* text : {"nan", "-NaN", "nan()", "nan(abc_1)"}) {
      const std::optional<double> got = impl.read(text);
      ASSERT_TRUE(got && std::isnan(*got)) << text;
      EXPECT_EQ(std::signbit(*got), text[0] == '-') << text;
    }
  }
}

#if defined(__cpp_lib_to_chars)

// A value-initialised format stands for "none given" and selects the to_chars overload that
// chooses between plain and exponent form itself. to_chars writes no terminating zero, so the
// string's end comes from the returned pointer.
template <typename T>
std::string library(T x, std::chars_format format = std::chars_format{}) {
  char buf[512];
  auto r = format == std::chars_format{} ? std::to_chars(buf, buf + sizeof buf, x)
                                         : std::to_chars(buf, buf + sizeof buf, x, format);
  return std::string(buf, r.ptr);
}

// Every float checks only in the exhaustive checker (bench/tools); here the values where the
// portable digits search is most likely to slip: powers of two (the gap below is half the gap
// above), their neighbours, and a large sample of bit patterns.
std::vector<float> hardFloats() {
  std::vector<float> out;
  // Runs from the smallest subnormal, 2^-149, to the largest power of two a float holds. The lower
  // neighbour of 2^-149 is 0, so zero is covered too.
  for (int e = -149; e <= 127; ++e) {
    const float p = std::ldexp(1.0f, e);
    out.insert(out.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, Limits::infinity())});
  }
  engine::Random random(20261224);
  // Random bits, unlike random values from a range, reach all exponents, and can also give NaN and
  // infinity. The float test keeps those because it compares only text.
  for (int i = 0; i < 200000; ++i) out.push_back(std::bit_cast<float>(static_cast<uint32_t>(random.next())));
  return out;
}

std::vector<double> hardDoubles() {
  std::vector<double> out;
  // The same span for double: 2^-1074 is its smallest subnormal and 2^1023 its largest power of
  // two.
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    out.insert(out.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, DLimits::infinity())});
  }
  engine::Random random(20261225);
  for (int i = 0; i < 200000; ++i) out.push_back(std::bit_cast<double>(random.next()));
  // Short decimals, the kind the game prints most.
  for (int i = 0; i < 20000; ++i) out.push_back(random.range(-1000, 1000) / 100.0);
  return out;
}

TEST(NumberText, PortableFloatTextIsTheLibrarys) {
  int wrong = 0;
  for (float x : hardFloats()) {
    const std::string shortest = engine::portable::shortestText(x), fixed = engine::portable::fixedText(x);
    if (shortest != library(x) || fixed != library(x, std::chars_format::fixed)) {
      // The bit pattern is printed as an integer so that the exact input can be rebuilt from the
      // message.
      ADD_FAILURE() << std::bit_cast<uint32_t>(x) << ": " << shortest << " / " << fixed << ", the library writes "
                    << library(x) << " / " << library(x, std::chars_format::fixed);
      // ADD_FAILURE lets the loop go on, so this stops a broken algorithm from flooding the log
      // with hundreds of thousands of messages.
      if (++wrong == 10) return;
    }
  }
}

TEST(NumberText, PortableDoubleTextIsTheLibrarysAndReadsBack) {
  int wrong = 0;
  for (double x : hardDoubles()) {
    if (std::isnan(x)) continue;  // never reads back equal to itself; its text is checked above
    const std::string text = engine::portable::shortestText(x);
    const std::optional<double> back = engine::portable::readDouble(text);
    // The empty check must come before the dereference. The comparison of values treats -0 and 0
    // as equal; the text comparison is what tells them apart.
    if (text != library(x) || !back || *back != x) {
      ADD_FAILURE() << std::bit_cast<uint64_t>(x) << ": " << text << ", the library writes " << library(x);
      if (++wrong == 10) return;
    }
  }
}

#endif

}  // namespace
