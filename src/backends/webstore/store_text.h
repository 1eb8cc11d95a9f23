// The browser store's text: one JSON object with the format, the save's generation and every value,
// {"format":1,"generation":17,"values":{"Cash":500,"Level_Comp":3}}. A text read back is untrusted:
// decoding takes it whole or names what is wrong with it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace backends {

/// The format this build writes; a text with a higher one comes from a newer game.
constexpr int kStoreFormat = 1;
/// Generations stay whole numbers that JavaScript holds exactly.
constexpr long long kMaxGeneration = (1LL << 53) - 1;

struct StoreText {
  long long generation = 0;  ///< grows by one each save, so the newest of two copies is known
  std::map<std::string, int, std::less<>> values;
};

struct DecodedStoreText {
  enum class Verdict { Good, Damaged, Newer };
  Verdict verdict = Verdict::Damaged;
  std::string reason;  ///< what is wrong, to follow "the text" in a log line; empty when good
  StoreText store;     ///< the text's contents, when good
};

/// The text of a store: ASCII only (other characters escaped), keys sorted.
std::string encodeStoreText(const StoreText& store);
/// The store a text holds, or why it cannot be used: not JSON, cut short, duplicate or unknown
/// fields, values that are not 32-bit whole numbers, a generation out of range, a newer format.
DecodedStoreText decodeStoreText(std::string_view text);

}  // namespace backends
