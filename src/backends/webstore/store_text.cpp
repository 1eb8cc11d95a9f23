#include "backends/webstore/store_text.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace backends {

using nlohmann::json;

namespace {

// A key quoted and escaped for a log line, cut when long: the text is untrusted.
std::string quotedKey(const std::string& key) {
  std::string q = json(key).dump(-1, ' ', true, json::error_handler_t::replace);
  return q.size() > 42 ? q.substr(0, 40) + "...\"" : q;
}

// The first pass: well-formed JSON, no object holding a key twice (the parser would quietly keep
// the last), and nothing nested deeper than a store's two levels (so nothing deep is ever built).
class ShapeCheck : public nlohmann::json_sax<json> {
 public:
  explicit ShapeCheck(size_t size) : size_(size) {}
  std::string reason;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    keys_.emplace_back();
    return enter();
  }
  bool key(string_t& k) override {
    if (keys_.back().insert(k).second) return true;
    reason = "holds the key " + quotedKey(k) + " twice";
    return false;
  }
  bool end_object() override {
    keys_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    keys_.emplace_back();  // an array has no keys; kept so that end_array pops in step
    return enter();
  }
  bool end_array() override {
    keys_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    // The parser counts the end of the input as one more byte read.
    reason = position > size_ ? "is cut short after " + std::to_string(size_) + " bytes"
                              : "is not JSON (at byte " + std::to_string(position) + ")";
    return false;
  }

 private:
  bool enter() {
    if (keys_.size() <= 2) return true;
    reason = "nests deeper than a store does";
    return false;
  }

  size_t size_;
  std::vector<std::set<std::string>> keys_;
};

DecodedStoreText damaged(std::string reason) {
  DecodedStoreText d;
  d.reason = std::move(reason);
  return d;
}

}  // namespace

std::string encodeStoreText(const StoreText& store) {
  json values = json::object();
  for (const auto& [key, value] : store.values) values[key] = value;
  const json text = {{"format", kStoreFormat}, {"generation", store.generation}, {"values", std::move(values)}};
  // ASCII only, so the text crosses into JavaScript unchanged; a key that is not UTF-8 (the game
  // writes none) keeps its place with the bad bytes replaced rather than stopping the save.
  return text.dump(-1, ' ', true, json::error_handler_t::replace);
}

DecodedStoreText decodeStoreText(std::string_view text) {
  if (text.empty()) return damaged("is empty");
  ShapeCheck check(text.size());
  if (!json::sax_parse(text, &check)) return damaged(check.reason);
  const json doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) return damaged("is not a JSON object");

  // The format first: a newer game may shape everything else differently.
  const auto format = doc.find("format");
  if (format == doc.end()) return damaged("has no format number");
  if (!format->is_number_integer()) return damaged("has a format that is not a whole number");
  if (format->is_number_unsigned() && format->get<std::uint64_t>() > static_cast<std::uint64_t>(kStoreFormat)) {
    DecodedStoreText d;
    d.verdict = DecodedStoreText::Verdict::Newer;
    d.reason = "has format " + format->dump() + ", newer than this game's " + std::to_string(kStoreFormat);
    return d;
  }
  if (format->get<std::int64_t>() < 1) return damaged("has format " + format->dump() + ", which no game writes");

  for (const auto& [key, value] : doc.items())
    if (key != "format" && key != "generation" && key != "values")
      return damaged("has an unknown field " + quotedKey(key));

  DecodedStoreText d;
  const auto generation = doc.find("generation");
  if (generation == doc.end()) return damaged("has no generation");
  if (!generation->is_number_unsigned() || generation->get<std::uint64_t>() < 1 ||
      generation->get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxGeneration))
    return damaged("has a generation that is not a whole number from 1 to " + std::to_string(kMaxGeneration));
  d.store.generation = generation->get<long long>();

  const auto values = doc.find("values");
  if (values == doc.end()) return damaged("has no values");
  if (!values->is_object()) return damaged("has values that are not an object");
  for (const auto& [key, value] : values->items()) {
    if (!value.is_number_integer())
      return damaged("has a value under " + quotedKey(key) + " that is not a whole number");
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min();
    if (!fits) return damaged("has a value under " + quotedKey(key) + " outside the 32-bit range");
    d.store.values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
  }
  d.verdict = DecodedStoreText::Verdict::Good;
  return d;
}

}  // namespace backends
