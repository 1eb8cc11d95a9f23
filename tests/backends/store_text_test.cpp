/*
 * Checks the pair of functions that turn a store, a generation number and a map of string keys to
 * ints, into one line of JSON and back. A store full of awkward keys is encoded, decoded and
 * compared, and the exact text of a small store is pinned. The decoder alone is then fed
 * hand-written bad texts, every shorter prefix of a good one, and a hostile key whose refusal
 * message is examined. Each decoded result carries a verdict, a reason and a store, and the tests
 * look at all three. The tests share no state, so they can run in any order.
 */
#include "backends/webstore/store_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using backends::DecodedStoreText;
using backends::decodeStoreText;
using backends::encodeStoreText;
using backends::StoreText;
using Verdict = DecodedStoreText::Verdict;

namespace {

// The keys are near misses on purpose: two differ only in case, two only in a second space, and
// one is empty. An encoder or decoder that folded, trimmed or dropped keys would fail the final
// map comparison.
TEST(StoreText, RoundTripsEveryKeyAndValueAsAsciiText) {
  StoreText store;
  // The largest generation must still decode as Good; the table in the next test has
  // 9007199254740992 refused.
  store.generation = backends::kMaxGeneration;
  // INT_MAX and INT_MIN are the last values that fit; one step beyond either is refused in the
  // next test. The key with a NUL needs its explicit length of 6, or the string would end after
  // "nul".
  store.values = {{"Cash", 500},
                  {"cash", -1},
                  {"Level Number", INT_MAX},
                  {"Level  Number", INT_MIN},
                  {"", 7},
                  {"BuyGun_0", 1},
                  {"quote\" back\\slash", 2},
                  {"line\nbreak\ttab", 3},
                  {"\xc3\xa9t\xc3\xa9", 4},
                  {std::string("nul\0in", 6), 5}};
  const std::string text = encodeStoreText(store);
  // Holds whether char is signed or not: a byte above 0x7f is either negative and fails the first
  // comparison, or large and fails the second. So the accented key and the control characters must
  // be written as escapes.
  for (char c : text) ASSERT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " in " << text;
  const DecodedStoreText back = decodeStoreText(text);
  ASSERT_EQ(back.verdict, Verdict::Good) << back.reason;
  EXPECT_EQ(back.store.generation, store.generation);
  EXPECT_EQ(back.store.values, store.values);

  // The format other tools and the docs rely on.
  EXPECT_EQ(encodeStoreText({3, {{"Cash", 500}, {"Level_Comp", 2}}}),
            R"({"format":1,"generation":3,"values":{"Cash":500,"Level_Comp":2}})");
}

// A stored text is untrusted: each of these is taken as a whole or refused with a reason, never
// half loaded, never a crash.
TEST(StoreText, UntrustedTextsAreRefusedWithAReason) {
  // A parser that recursed once per bracket without a limit could run out of stack on 100000 of
  // them.
  const std::string deep = R"({"format":1,"generation":1,"values":{"a":)" + std::string(100000, '[');
  struct Case {
    // A std::string rather than a C string, so that a case can hold a NUL byte: the 13 in that
    // case counts the NUL after 12 visible characters.
    std::string text;
    Verdict verdict;
    // Only a fragment of the expected message, searched for anywhere in the reason, so the wording
    // around it may change freely.
    const char* reason;
  } cases[] = {
      {"", Verdict::Damaged, "is empty"},
      {R"({"format":1,"generation":2,"values":{"Cash":5)", Verdict::Damaged, "cut short"},
      {R"({"format":1,"generation":2,"values":{}} x)", Verdict::Damaged, "not JSON"},
      {"{\"format\":1,\"generation\":2,\"values\":{\"\xff\":1}}", Verdict::Damaged, "not JSON"},
      {std::string("{\"format\":1,\0", 13), Verdict::Damaged, "not JSON"},
      {R"([1,2])", Verdict::Damaged, "not a JSON object"},
      {R"("text")", Verdict::Damaged, "not a JSON object"},
      {R"({"format":1,"generation":2,"values":{"Cash":5,"Cash":9}})", Verdict::Damaged, "\"Cash\" twice"},
      {R"({"format":1,"generation":2,"generation":9,"values":{}})", Verdict::Damaged, "\"generation\" twice"},
      {deep, Verdict::Damaged, "nests deeper"},
      {R"({"format":1,"generation":2,"values":{"a":{"b":1}}})", Verdict::Damaged, "nests deeper"},
      {R"({"generation":2,"values":{}})", Verdict::Damaged, "no format"},
      {R"({"format":"1","generation":2,"values":{}})", Verdict::Damaged, "format that is not a whole number"},
      {R"({"format":1.0,"generation":2,"values":{}})", Verdict::Damaged, "format that is not a whole number"},
      {R"({"format":0,"generation":2,"values":{}})", Verdict::Damaged, "which no game writes"},
      {R"({"format":-3,"generation":2,"values":{}})", Verdict::Damaged, "which no game writes"},
      {R"({"format":2,"generation":"soon","saves":[]})", Verdict::Newer, "format 2, newer than this game's 1"},
      {R"({"format":18446744073709551615})", Verdict::Newer, "newer"},
      {R"({"format":1,"generation":2,"values":{},"extra":0})", Verdict::Damaged, "unknown field \"extra\""},
      {R"({"format":1,"values":{}})", Verdict::Damaged, "no generation"},
      {R"({"format":1,"generation":0,"values":{}})", Verdict::Damaged, "generation that is not"},
      {R"({"format":1,"generation":-5,"values":{}})", Verdict::Damaged, "generation that is not"},
      {R"({"format":1,"generation":2.5,"values":{}})", Verdict::Damaged, "generation that is not"},
      {R"({"format":1,"generation":9007199254740992,"values":{}})", Verdict::Damaged, "generation that is not"},
      {R"({"format":1,"generation":2})", Verdict::Damaged, "no values"},
      {R"({"format":1,"generation":2,"values":[5]})", Verdict::Damaged, "not an object"},
      {R"({"format":1,"generation":2,"values":{"Cash":1.5}})", Verdict::Damaged, "\"Cash\" that is not a whole"},
      {R"({"format":1,"generation":2,"values":{"Cash":1e3}})", Verdict::Damaged, "not a whole number"},
      {R"({"format":1,"generation":2,"values":{"Cash":"500"}})", Verdict::Damaged, "not a whole number"},
      {R"({"format":1,"generation":2,"values":{"Cash":true}})", Verdict::Damaged, "not a whole number"},
      {R"({"format":1,"generation":2,"values":{"Cash":null}})", Verdict::Damaged, "not a whole number"},
      {R"({"format":1,"generation":2,"values":{"Cash":2147483648}})", Verdict::Damaged, "outside the 32-bit range"},
      {R"({"format":1,"generation":2,"values":{"Cash":-2147483649}})", Verdict::Damaged, "outside the 32-bit range"},
      {R"({"format":1,"generation":2,"values":{"Cash":99999999999999999999999}})", Verdict::Damaged, "not a whole"},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters so that a failure in the deeply nested case doesn't print all its
    // brackets.
    SCOPED_TRACE(c.text.substr(0, 80));
    const DecodedStoreText d = decodeStoreText(c.text);
    EXPECT_EQ(d.verdict, c.verdict);
    EXPECT_NE(d.reason.find(c.reason), std::string::npos) << d.reason;
    // Matters most where a valid entry comes before the fault: with "Cash" given as 5 and then 9,
    // the 5 must not stay behind.
    EXPECT_TRUE(d.store.values.empty()) << "nothing of a refused text is taken";
  }

  // Every cut of a good text is refused.
  const std::string good = encodeStoreText({41, {{"Cash", 12345}, {"Level_Comp", 7}, {"BuyGun_3", 1}}});
  // Without this check the loop below could pass for the wrong reason, with a text that was bad
  // even when whole.
  ASSERT_EQ(decodeStoreText(good).verdict, Verdict::Good);
  // Runs from the empty text to the one lacking only its last brace; the outer object is still
  // open in each, so none can be complete JSON.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_EQ(decodeStoreText(good.substr(0, n)).verdict, Verdict::Damaged) << n;
}

// A reason goes into a log line: a key from the text is escaped and cut, never printed raw.
TEST(StoreText, ReasonQuotesAnOddKeyEscapedAndShort) {
  const DecodedStoreText d = decodeStoreText(R"({"format":1,"generation":1,"values":{"evil\n\u001b[2J)" +
                                             std::string(500, 'k') + R"(":"x"}})");
  ASSERT_EQ(d.verdict, Verdict::Damaged);
  // Also a raw literal: the reason must show the backslash sequences spelled out, not the
  // characters they stand for.
  EXPECT_NE(d.reason.find(R"("evil\n\u001b[2Jkkk)"), std::string::npos) << d.reason;
  // The decoded key is 509 characters long, so a reason this short proves it was cut.
  EXPECT_LT(d.reason.size(), 120u) << d.reason;
}

}  // namespace
