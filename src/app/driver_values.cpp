// Parsing command words and arguments, and rendering values as JSON, for the driver's handlers.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/number_text.h"
#include "platform/engine/registry.h"
#include "platform/engine/ui.h"

namespace wildpath {

namespace {

// Unlike std::isspace, this ignores the locale and accepts negative chars, so bytes of UTF-8 text
// can be passed straight in.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Field values are flat or lists of numbers; anything nested deeper is garbage, and refusing it
// before parsing keeps a hostile line from exhausting the stack.
constexpr int kMaxNesting = 16;

// Counts brackets in a loop, ignoring those inside strings: [[1],"[["] has depth 2. A backslash
// hides the character after it, so an escaped quote does not end the string.
int nestingDepth(std::string_view s) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : s) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{')
      deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}')
      --depth;
  }
  return deepest;
}

// Recurses once per array level, so its stack use is bounded only by the nesting check in
// parseArgument(). An object at any level throws and rejects the whole argument.
engine::Value fromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return {};
    case nlohmann::json::value_t::boolean:
      return engine::Value(j.get<bool>());
    // The JSON library reports negative integers under this kind and other integers as
    // number_unsigned, so each needs its own range check.
    case nlohmann::json::value_t::number_integer: {
      auto n = j.get<int64_t>();
      if (n >= INT32_MIN && n <= INT32_MAX) return engine::Value(static_cast<int>(n));
      return engine::Value(static_cast<double>(n));
    }
    case nlohmann::json::value_t::number_unsigned: {
      auto n = j.get<uint64_t>();
      // Whole numbers that do not fit an int become doubles instead of wrapping: 2147483647 stays
      // an int, 3000000000 becomes 3000000000.0.
      if (n <= static_cast<uint64_t>(INT32_MAX)) return engine::Value(static_cast<int>(n));
      return engine::Value(static_cast<double>(n));
    }
    case nlohmann::json::value_t::number_float: {
      double d = j.get<double>();
      if (!std::isfinite(d)) throw DriverError("number out of range");
      return engine::Value(d);
    }
    case nlohmann::json::value_t::string:
      return engine::Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      std::vector<engine::Value> items;
      for (const auto& item : j) items.push_back(fromJson(item));
      return engine::Value::makeList(std::move(items));
    }
    default:
      throw DriverError("a JSON object is not a field value");
  }
}

// Length of a valid UTF-8 sequence starting at s[i], or 0 (overlong forms, surrogates and code
// points past U+10FFFF are not valid).
size_t utf8Length(std::string_view s, size_t i) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char b = at(0);
  if (b < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF)
    n = 2;
  else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    // The lead byte narrows the second one: after E0 anything below A0 would be overlong, and
    // after ED anything above 9F would be a surrogate. F0 and F4 below are narrowed in the same
    // way for overlong forms and the upper limit.
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // The size test must come first: it keeps at() from reading past the end when the text stops in
  // the middle of a sequence.
  if (i + n > s.size() || at(1) < lo || at(1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((at(k) >> 6) != 0x2) return 0;
  return n;
}

std::string objectJson(const engine::SceneObject& o) {
  return "{\"name\":" + jsonString(o.name()) + ",\"active\":" + (o.activeInHierarchy() ? "true" : "false") + "}";
}

// The first matching type decides the shape of the answer, so a type derived from another one
// tested here would have to come before it. Other components are shown by their object's name and
// active flag.
std::string componentJson(const engine::Component& c) {
  if (auto* t = dynamic_cast<const engine::Text*>(&c))
    return "{\"text\":" + jsonString(t->text) + ",\"enabled\":" + (t->enabled() ? "true" : "false") + "}";
  if (auto* b = dynamic_cast<const engine::Button*>(&c))
    return "{\"name\":" + jsonString(b->object().name()) +
           ",\"active\":" + (b->object().activeInHierarchy() ? "true" : "false") +
           ",\"interactable\":" + (b->interactable ? "true" : "false") + "}";
  if (auto* t = dynamic_cast<const engine::Toggle*>(&c))
    return std::string("{\"isOn\":") + (t->isOn ? "true" : "false") + "}";
  if (auto* s = dynamic_cast<const engine::Slider*>(&c)) return "{\"value\":" + jsonFloat(s->value) + "}";
  if (auto* a = dynamic_cast<const engine::AudioSource*>(&c))
    return std::string("{\"playing\":") + (a->isPlaying() ? "true" : "false") + ",\"volume\":" + jsonFloat(a->volume) +
           ",\"clip\":" + (a->clip ? jsonString(a->clip->name) : "null") + "}";
  return objectJson(c.object());
}

// Searches depth first, a parent before its children, and stops at the first instance on an active
// object. Both result pointers carry over from call to call, so the caller must start them at
// null.
void collectInstances(engine::SceneObject* o, std::string_view className, engine::Component*& firstActive,
                      engine::Component*& firstAny) {
  for (const auto& c : o->components()) {
    if (c->destroyed_ || c->classInfo().name() != className) continue;
    if (!firstAny) firstAny = c.get();
    // Only the object's state counts here: a disabled component on an active object still
    // qualifies.
    if (!firstActive && o->activeInHierarchy()) firstActive = c.get();
  }
  if (firstActive) return;
  for (engine::SceneObject* child : o->children()) {
    collectInstances(child, className, firstActive, firstAny);
    if (firstActive) return;
  }
}

}  // namespace

// The result is a view into the caller's buffer and must not outlive it.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A run of blanks is one separator and gives no empty words. The words are views into s, and
// quotes have no special meaning: a quoted phrase with a space is split in two.
std::vector<std::string_view> splitWords(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isBlank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !isBlank(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Scans back from the end: "Player speed 5" gives head "Player speed" and last "5". Blank text or
// a lone word returns false before either output is written.
bool splitLastWord(std::string_view s, std::string_view& head, std::string_view& last) {
  s = trimBlanks(s);
  size_t i = s.size();
  while (i > 0 && !isBlank(s[i - 1])) --i;
  if (i == 0) return false;
  last = s.substr(i);
  head = trimBlanks(s.substr(0, i));
  return !head.empty() && !last.empty();
}

bool parseInteger(std::string_view s, long long& out, long long min, long long max) {
  const bool plus = !s.empty() && s.front() == '+';
  if (plus) s.remove_prefix(1);
  // std::from_chars reads a leading minus but no plus, so the plus is removed by hand, and "+-5"
  // has to be refused here or it would pass as -5.
  if (s.empty() || (plus && s.front() == '-')) return false;
  long long v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "12x" fails, as does a number too large for long long. The
  // output is written only on success.
  if (ec != std::errc() || ptr != s.data() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}

// Treats signs as parseInteger() does and also leaves the output alone on failure. Infinities and
// NaN are refused.
bool parseNumber(std::string_view s, double& out) {
  const bool plus = !s.empty() && s.front() == '+';
  if (plus) s.remove_prefix(1);
  if (s.empty() || (plus && s.front() == '-')) return false;
  const std::optional<double> v = engine::readDouble(s);
  if (!v || !std::isfinite(*v)) return false;
  out = *v;
  return true;
}

// Text that is not JSON is no error but becomes a string, so fox and "fox" give the same value,
// while 12 gives an int and [1,2] a list. Blank text gives an empty string.
engine::Value parseArgument(std::string_view text) {
  text = trimBlanks(text);
  if (nestingDepth(text) > kMaxNesting) throw DriverError("argument nested too deeply");
  // The final false turns parser exceptions off; a syntax error then shows up as a discarded
  // value.
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return engine::Value(std::string(text));
  return fromJson(j);
}

// Keeps text on one line: control characters, newlines and tabs included, become spaces, and valid
// UTF-8 is copied unchanged.
std::string printableText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto u = static_cast<unsigned char>(s[i]);
    if (u < 0x20 || u == 0x7F) {
      out += ' ';
      ++i;
    } else if (size_t n = utf8Length(s, i)) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      // Advance by one byte only, so that a valid character right after a bad byte is still
      // recognised.
      ++i;
    }
  }
  return out;
}

std::string jsonString(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
      ++i;
    } else if (u < 0x20 || u == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
      ++i;
    } else if (u < 0x80) {
      out += c;
      ++i;
    } else if (size_t n = utf8Length(s, i)) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      out += "\\ufffd";  // keep the answer valid JSON whatever bytes a script wrote
      ++i;
    }
  }
  out += '"';
  return out;
}

// JSON has no way to write infinity or NaN, so both become null.
std::string jsonNumber(double d) { return std::isfinite(d) ? engine::shortestText(d) : "null"; }

// The shortest text that reads back as the same float: 0.1f shows as 0.1, not 0.10000000149.
std::string jsonFloat(float f) { return std::isfinite(f) ? engine::shortestText(f) : "null"; }

// Lists recurse, and a vector becomes an array of three numbers. Objects and components are
// written as summaries for reading only: parseArgument() refuses JSON objects, so they cannot be
// sent back as values.
std::string valueToJson(const engine::Value& v) {
  using K = engine::Value::Kind;
  switch (v.kind) {
    case K::None:
      return "null";
    case K::Bool:
      return v.b ? "true" : "false";
    case K::Int:
      return std::to_string(v.i);
    case K::Float:
      return jsonFloat(v.f);
    case K::String:
      return jsonString(v.s);
    case K::Vec3:
      return "[" + jsonFloat(v.v.x) + "," + jsonFloat(v.v.y) + "," + jsonFloat(v.v.z) + "]";
    case K::Object:
      return v.object ? objectJson(*v.object) : "null";
    case K::Component:
      return v.component ? componentJson(*v.component) : "null";
    case K::List: {
      std::string out = "[";
      for (size_t i = 0; i < v.list.size(); ++i) {
        if (i) out += ',';
        out += valueToJson(v.list[i]);
      }
      return out + "]";
    }
  }
  return "null";
}

// An active instance under a later root beats an inactive one under an earlier root, so the
// fallback is returned only after every root has been searched.
engine::Component* findInstance(engine::Engine& engine, std::string_view className) {
  engine::Component* firstActive = nullptr;
  engine::Component* firstAny = nullptr;
  for (engine::SceneObject* root : engine.roots()) {
    collectInstances(root, className, firstActive, firstAny);
    if (firstActive) return firstActive;
  }
  return firstAny;
}

// The scene is searched only when the registry does not list the class, so such a class is found
// only while an instance of it exists. Null means neither knows it.
const engine::ClassInfo* findClass(engine::Engine& engine, std::string_view className) {
  if (const engine::ClassInfo* listed = engine.classes().find(className)) return listed;
  if (engine::Component* c = findInstance(engine, className)) return &c->classInfo();
  return nullptr;
}

}  // namespace wildpath
