// The driver's own commands: scenes, frames, fields and operations, widgets, input, the store, the log.
#include <algorithm>
#include <cmath>

#include "app/driver.h"
#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/engine/ui.h"

namespace wildpath {

namespace {

using engine::Value;

// `step 1e12` must answer, not hang the run: no single command runs more frames than this
// (about 4.6 hours of game time at 60 fps).
constexpr long long kMaxFrames = 1'000'000;

// Short forms for the handlers below. A handler refuses by returning err or by throwing
// DriverError, and Driver::execute turns both into the same `err` line.
DriverReply ok(std::string payload = {}) { return DriverReply::success(std::move(payload)); }
DriverReply err(std::string message) { return DriverReply::failure(std::move(message)); }

// The answer of `step` and `run`: the engine's running count read after the frames, not the number
// of frames just run.
std::string frameCount(Driver& d) { return std::to_string(d.engine().time().frameCount); }

// "Class.member" → the two names; throws for anything else.
void splitMember(std::string_view memberName, std::string_view& cls, std::string_view& member) {
  // The first dot splits, so "A.b.c" gives "A" and "b.c". A dot at either end is refused, which
  // leaves both names non-empty for the lookups. The two views point into the caller's text and
  // own nothing.
  size_t dot = memberName.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= memberName.size())
    throw DriverError("expected Class.member, got \"" + std::string(memberName) + "\"");
  cls = memberName.substr(0, dot);
  member = memberName.substr(dot + 1);
}

// The first word and the rest of the line.
void firstWord(std::string_view args, std::string_view& word, std::string_view& rest) {
  // Trims before looking for the end, so " Foo.bar  1 2 " gives "Foo.bar" and "1 2". The blanks
  // inside the rest stay as typed; empty input gives two empty views, which the callers test for.
  args = trimBlanks(args);
  size_t end = 0;
  while (end < args.size() && args[end] != ' ' && args[end] != '\t') ++end;
  word = args.substr(0, end);
  rest = trimBlanks(args.substr(end));
}

engine::SceneObject* objectAt(Driver& d, std::string_view path) {
  // Never returns nullptr: an empty path or a missing object throws, and execute answers `err`.
  // That is why the callers use the pointer without a check.
  if (path.empty()) throw DriverError("expected an object path");
  engine::SceneObject* o = d.engine().findPath(path);
  if (!o) throw DriverError("no object at " + std::string(path));
  return o;
}

// What a value is as the field or argument's type expects it: the text of a number for a string,
// never a silently truncated number for an integer.
bool coerce(Value::Kind want, std::string_view raw, Value& v) {
  using K = Value::Kind;
  // `v` is the parsed argument and `raw` the text it came from; false means the value does not
  // fit. Both are needed because parsing loses the spelling of a number.
  double d = 0;
  switch (want) {
    case K::String:
      // Goes back to the typed text instead of printing the number again: 1.50 for a string stays
      // "1.50", not "1.5".
      if (v.kind != K::String) v = Value(std::string(trimBlanks(raw)));
      return true;
    case K::Int: {
      int n = 0;
      // Three gates: it must read as a number, have no fraction, and be accepted by the conversion
      // to int. 2.0 passes and is stored as the integer 2, while 2.5 fails at the floor test.
      if (!v.asNumber(d) || d != std::floor(d) || !engine::fromValue(v, n)) return false;
      v = Value(n);
      return true;
    }
    case K::Float:
    case K::Bool:
      // Only checks that the value reads as a number; `v` itself is left as parsed for the setter
      // or operation to convert.
      return v.asNumber(d);
    default:
      return true;
  }
}

// Finds a field and, through `instance`, the object to use it on. `instance` comes back as nullptr
// only for a static field, so it must go through readField and writeField, which leave it alone in
// that case. Anything that cannot be resolved throws.
const engine::FieldInfo& fieldOf(Driver& d, std::string_view memberName, engine::Component*& instance) {
  std::string_view cls, member;
  splitMember(memberName, cls, member);
  instance = findInstance(d.engine(), cls);
  // The instance's own class information comes first; the engine's class table is asked only when
  // no instance exists, which is enough to reach static fields before any object of the class is
  // there.
  const engine::ClassInfo* info = instance ? &instance->classInfo() : d.engine().classes().find(cls);
  if (!info) throw DriverError("unknown class " + std::string(cls));
  const engine::FieldInfo* field = info->findField(member);
  if (!field) throw DriverError(std::string(cls) + " has no field " + std::string(member));
  if (!field->isStatic && !instance) throw DriverError("no instance of " + std::string(cls));
  return *field;
}

DriverReply cmdLoad(Driver& d, std::string_view args) {
  if (args.empty()) return err("usage: load SCENE");
  engine::Engine& e = d.engine();
  long long index = 0;
  bool loaded = false;
  // A name wins over a number: text is tried as an index only when no scene is called that. Both
  // branches look the scene up first, so an unknown scene is told apart from one that was found
  // but failed to load.
  if (e.scenes().find(args))
    loaded = e.loadSceneNow(args);
  else if (parseInteger(args, index, 0, 1'000'000) && e.scenes().find(static_cast<int>(index)))
    loaded = e.loadSceneNow(static_cast<int>(index));
  else
    return err("unknown scene " + std::string(args));
  if (!loaded) return err("scene " + std::string(args) + " did not load (see log)");
  // Noted after the load, so the name it carries is that of the scene now active. A failed load
  // has already returned and leaves no note.
  e.notePlayerAction({engine::PlayerAction::Kind::Load, nullptr, 0.0f, e.activeSceneName(), true});
  // Called before the answer, so the next command does not need a `step` in between for this to
  // have happened.
  e.runStarts();
  return ok();
}

DriverReply cmdStep(Driver& d, std::string_view args) {
  // `step` alone is one frame; `step 0` is allowed, runs nothing and just answers the frame count.
  long long n = 1;
  if (!args.empty() && !parseInteger(args, n, 0, kMaxFrames))
    return err("usage: step [N] with N from 0 to " + std::to_string(kMaxFrames));
  d.stepFrames(static_cast<uint64_t>(n));
  return ok(frameCount(d));
}

DriverReply cmdRun(Driver& d, std::string_view args) {
  double seconds = 0;
  if (!parseNumber(args, seconds) || seconds < 0) return err("usage: run SECONDS");
  // Enough frames to cover the time; the epsilon keeps 1.0 s at 60 fps at 60 frames, not 61.
  double frames = std::ceil(seconds * d.fps() - 1e-6);
  // Compared while still a double: converting a value too large for uint64_t would be undefined
  // behaviour. At 60 fps, `run 0.01` is 0.6 of a frame and rounds up to 1; `run 0` gives zero
  // frames and takes the other branch below.
  if (frames > static_cast<double>(kMaxFrames))
    return err("run is limited to " + std::to_string(kMaxFrames) + " frames");
  d.stepFrames(frames > 0 ? static_cast<uint64_t>(frames) : 0);
  return ok(frameCount(d));
}

DriverReply cmdCall(Driver& d, std::string_view args) {
  std::string_view memberName, rest;
  firstWord(args, memberName, rest);
  if (memberName.empty()) return err("usage: call Class.operation [ARG]");
  std::string_view cls, opName;
  splitMember(memberName, cls, opName);
  engine::Component* instance = findInstance(d.engine(), cls);
  // The call needs a live object. The class table is asked only to choose the message: a known
  // class without an instance, or a name that means nothing.
  if (!instance) {
    if (d.engine().classes().find(cls)) return err("no instance of " + std::string(cls));
    return err("unknown class " + std::string(cls));
  }
  const engine::OperationInfo* op = instance->classInfo().findOperation(opName);
  if (!op) return err(std::string(cls) + " has no operation " + std::string(opName));
  Value arg;
  // An operation without a parameter keeps the default Value, and coerce lets that kind through.
  // Text after such an operation is refused rather than dropped, so a mistaken argument does not
  // pass unnoticed.
  if (op->argKind != Value::Kind::None) {
    if (rest.empty()) return err(std::string(memberName) + " needs an argument");
    arg = parseArgument(rest);
  } else if (!rest.empty()) {
    return err(std::string(memberName) + " takes no argument");
  }
  // The operation itself refuses what its parameters cannot take (a short list, an enum's range).
  if (!coerce(op->argKind, rest, arg) || !op->call(*instance, arg))
    return err("argument " + std::string(rest) + " does not fit " + std::string(memberName));
  return ok();
}

// A field of an instance, or one the engine keeps for the whole run.
Value readField(Driver& d, const engine::FieldInfo& field, const engine::Component* instance) {
  // A static field has no object behind it and is kept per engine, so the instance is not touched
  // and may be nullptr here.
  return field.isStatic ? field.readShared(d.engine()) : field.get(instance);
}
bool writeField(Driver& d, const engine::FieldInfo& field, engine::Component* instance, const Value& v) {
  return field.isStatic ? field.writeShared(d.engine(), v) : field.set(instance, v);
}

DriverReply cmdGet(Driver& d, std::string_view args) {
  if (args.empty()) return err("usage: get Class.field");
  engine::Component* instance = nullptr;
  const engine::FieldInfo& field = fieldOf(d, args, instance);
  return ok(valueToJson(readField(d, field, instance)));
}

DriverReply cmdSet(Driver& d, std::string_view args) {
  std::string_view memberName, rest;
  firstWord(args, memberName, rest);
  if (memberName.empty() || rest.empty()) return err("usage: set Class.field VALUE");
  engine::Component* instance = nullptr;
  const engine::FieldInfo& field = fieldOf(d, memberName, instance);
  Value v = parseArgument(rest);
  // The current value tells the field's type: numbers for a string field stay text, and an
  // integer field refuses 2.5 instead of storing 2.
  Value::Kind current = readField(d, field, instance).kind;
  // Only these two kinds are adjusted beforehand; for the others the setter decides by itself
  // whether it takes the parsed value.
  if (current == Value::Kind::String || current == Value::Kind::Int) {
    if (!coerce(current, rest, v))
      return err("value " + std::string(rest) + " does not fit " + std::string(memberName));
  }
  if (writeField(d, field, instance, v)) return ok();
  // A reference field takes an object path.
  if (v.kind == Value::Kind::String) {
    // Reached only after the direct write was refused, so text that the field accepts is never
    // looked up as a path. For a field that refuses text, `set Foo.target Canvas/Panel` finds the
    // object and writes that instead. If no object is at the path, the command falls through to
    // the error.
    if (engine::SceneObject* o = d.engine().findPath(v.s); o && writeField(d, field, instance, Value(o))) return ok();
  }
  return err("value " + std::string(rest) + " does not fit " + std::string(memberName));
}

DriverReply cmdText(Driver& d, std::string_view args) {
  // No test for being active, unlike `press` and `slide`: the label of a hidden object can be read
  // too.
  engine::SceneObject* o = objectAt(d, args);
  auto* t = o->getComponent<engine::Text>();
  if (!t) return err(std::string(args) + " has no text label");
  return ok(jsonString(t->text));
}

DriverReply cmdActive(Driver& d, std::string_view args) {
  // An object that does not exist is an `err`, not `false`, so a mistyped path cannot pass for a
  // hidden object.
  return ok(objectAt(d, args)->activeInHierarchy() ? "true" : "false");
}

DriverReply cmdPress(Driver& d, std::string_view args) {
  engine::SceneObject* o = objectAt(d, args);
  if (!o->activeInHierarchy()) return err(std::string(args) + " is not active");
  // The button is looked for first and its branch returns either way, so on an object with both
  // components the toggle is never flipped.
  if (auto* b = o->getComponent<engine::Button>()) {
    if (!b->click()) return err(std::string(args) + " is not interactable");
    return ok();
  }
  if (auto* t = o->getComponent<engine::Toggle>()) {
    if (!t->flip()) return err(std::string(args) + " is not interactable");
    return ok();
  }
  return err(std::string(args) + " is neither a button nor a toggle");
}

DriverReply cmdSlide(Driver& d, std::string_view args) {
  std::string_view path, valueText;
  double value = 0;
  // The value is taken from the end, so the path may contain blanks: `slide Canvas/Music Volume
  // 0.5` gives the path "Canvas/Music Volume" and 0.5.
  if (!splitLastWord(args, path, valueText) || !parseNumber(valueText, value)) return err("usage: slide PATH VALUE");
  engine::SceneObject* o = objectAt(d, path);
  auto* s = o->getComponent<engine::Slider>();
  if (!s) return err(std::string(path) + " has no slider");
  if (!o->activeInHierarchy()) return err(std::string(path) + " is not active");
  if (!s->slide(static_cast<float>(value))) return err(std::string(path) + " is not interactable");
  // Reads the slider back instead of echoing the argument, so the answer shows what it holds after
  // the slide.
  return ok(jsonFloat(s->value));
}

DriverReply cmdTouch(Driver& d, std::string_view args) {
  auto w = splitWords(args);
  long long id = 0;
  double x = 0, y = 0;
  engine::Touch t;
  if (w.size() != 4 || !parseInteger(w[0], id, 0, 1'000'000) || !engine::parseTouchPhase(w[1], t.phase) ||
      !parseNumber(w[2], x) || !parseNumber(w[3], y))
    return err("usage: touch ID began|moved|stationary|ended|canceled X Y");
  t.fingerId = static_cast<int>(id);
  t.position = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
  // Nothing reaches the engine yet: the touch waits for the next frame that runs, and is gone
  // after it. With `touch 0 began 100 200` and then `step 3`, the first frame sees the finger and
  // the other two do not, so a held finger needs a new `touch` before each frame. Repeating an id
  // before a step replaces the earlier touch.
  d.queueTouch(t);
  return ok();
}

bool sameWord(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters of `b`
  // as `a` has. The casts matter as well: tolower is undefined for a negative char, which any byte
  // above 127 may be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

DriverReply cmdKey(Driver& d, std::string_view args) {
  auto w = splitWords(args);
  if (w.size() != 2 || !(sameWord(w[1], "down") || sameWord(w[1], "up")))
    return err("usage: key Escape|Home|Jump down|up");
  bool held = sameWord(w[1], "down");
  // Unlike a touch, the state goes straight to the engine's input and not into the driver's queue.
  // Escape and Home are set as keys, Jump as a named button.
  engine::Input& in = d.engine().input();
  if (sameWord(w[0], "Escape"))
    in.setKey(engine::Key::Escape, held);
  else if (sameWord(w[0], "Home"))
    in.setKey(engine::Key::Home, held);
  else if (sameWord(w[0], "Jump"))
    in.setButton("Jump", held);
  else
    return err("unknown key " + std::string(w[0]) + " (Escape, Home, Jump)");
  return ok();
}

DriverReply cmdPrefs(Driver& d, std::string_view args) {
  std::string_view sub, rest;
  firstWord(args, sub, rest);
  engine::Preferences& p = d.engine().prefs();
  if (sub == "get") {
    if (rest.empty()) return err("usage: prefs get KEY");
    return ok(std::to_string(p.getInt(rest)));
  }
  if (sub == "set") {
    std::string_view key, valueText;
    long long value = 0;
    // The integer is the last word, so a key may contain blanks; parsing it within the 32-bit
    // range makes the cast below lossless.
    if (!splitLastWord(rest, key, valueText)) return err("usage: prefs set KEY INT");
    if (!parseInteger(valueText, value, INT32_MIN, INT32_MAX))
      return err("not a 32-bit integer: " + std::string(valueText));
    p.setInt(key, static_cast<int>(value));
    return ok();
  }
  // Trailing text after `dump` fails this test and ends at the usage line, as does an unknown
  // subcommand.
  if (sub == "dump" && rest.empty()) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : p.all()) {
      if (!first) out += ',';
      first = false;
      out += jsonString(key) + ":" + std::to_string(value);
    }
    return ok(out + "}");
  }
  return err("usage: prefs get KEY | prefs set KEY INT | prefs dump");
}

DriverReply cmdLog(Driver& d, std::string_view args) {
  // Checked before takeLines is called, so a mistyped command does not touch the log.
  if (!args.empty()) return err("usage: log");
  std::string out = "[";
  bool first = true;
  for (const std::string& line : d.engine().log().takeLines()) {
    if (!first) out += ',';
    first = false;
    out += jsonString(line);
  }
  return ok(out + "]");
}

// One object and, by recursion, what is below it. The object passed in is not tested itself: the
// caller has to leave out inactive and destroyed ones, as the loop over the children does here.
std::string treeJson(const engine::SceneObject& o) {
  std::string out = "{\"name\":" + jsonString(o.name()) + ",\"tag\":" + jsonString(o.tag()) + ",\"components\":[";
  bool first = true;
  for (const auto& c : o.components()) {
    // A component can be marked destroyed and still be in the list; it is left out.
    if (c->destroyed_) continue;
    if (!first) out += ',';
    first = false;
    out += jsonString(c->classInfo().name());
  }
  out += "],\"children\":[";
  // Starts the second list afresh; without this the children of an object with components would
  // begin with a comma.
  first = true;
  for (const engine::SceneObject* child : o.children()) {
    // Skipping a child drops its whole subtree, since the recursion never enters it.
    if (!child->activeInHierarchy() || child->isDestroyed()) continue;
    if (!first) out += ',';
    first = false;
    out += treeJson(*child);
  }
  return out + "]}";
}

DriverReply cmdTree(Driver& d, std::string_view args) {
  if (!args.empty()) return err("usage: tree");
  std::string out = "[";
  bool first = true;
  for (const engine::SceneObject* root : d.engine().roots()) {
    // The same filter as for children, needed here because treeJson does not test the object it is
    // given.
    if (!root->activeInHierarchy() || root->isDestroyed()) continue;
    if (!first) out += ',';
    first = false;
    out += treeJson(*root);
  }
  return ok(out + "]");
}

DriverReply cmdHelp(Driver& d, std::string_view) {
  std::string out = "[";
  bool first = true;
  // Asks the driver rather than a fixed list, so commands added by other files or by the window
  // appear too, in order of their names.
  for (const auto& [name, usage] : d.commands()) {
    if (!first) out += ',';
    first = false;
    out += jsonString(usage);
  }
  return ok(out + "]");
}

// What no field shows: the frame clock, and whether the game asked to quit (the exit dialog's
// "Yes"), which ends a window but not the driver.
DriverReply cmdStatus(Driver& d, std::string_view args) {
  if (!args.empty()) return err("usage: status");
  engine::Engine& e = d.engine();
  const engine::Time& t = e.time();
  return ok("{\"scene\":" + jsonString(e.activeSceneName()) + ",\"frame\":" + std::to_string(t.frameCount) +
            ",\"time\":" + jsonNumber(t.time) + ",\"unscaledTime\":" + jsonNumber(t.unscaledTime) +
            ",\"timeScale\":" + jsonFloat(t.timeScale) + ",\"targetFrameRate\":" + std::to_string(t.targetFrameRate) +
            ",\"quitRequested\":" + (e.quitRequested() ? "true" : "false") + "}");
}

// The caller has already built `reply` by the time the arguments are checked, so this suits only
// answers that are pure reads; a command that changes something would have done so even when
// refused.
DriverReply noArgs(std::string_view args, std::string_view usage, DriverReply reply) {
  if (!args.empty()) return err("usage: " + std::string(usage));
  return reply;
}

}  // namespace

// A name added again later replaces the entry made here. The usage text given here is what `help`
// lists, while the handlers spell out their own for `err`, so a changed syntax has to be edited in
// both.
void addCoreDriverCommands(Driver& driver) {
  driver.addCommand("load", cmdLoad, "load SCENE");
  driver.addCommand(
      "scene",
      [](Driver& d, std::string_view a) { return noArgs(a, "scene", ok(jsonString(d.engine().activeSceneName()))); },
      "scene");
  driver.addCommand("step", cmdStep, "step [N]");
  driver.addCommand("run", cmdRun, "run SECONDS");
  driver.addCommand("call", cmdCall, "call Class.operation [ARG]");
  driver.addCommand("get", cmdGet, "get Class.field");
  driver.addCommand("set", cmdSet, "set Class.field VALUE");
  driver.addCommand("text", cmdText, "text PATH");
  driver.addCommand("active", cmdActive, "active PATH");
  driver.addCommand("press", cmdPress, "press PATH");
  driver.addCommand("slide", cmdSlide, "slide PATH VALUE");
  driver.addCommand("touch", cmdTouch, "touch ID began|moved|stationary|ended|canceled X Y");
  driver.addCommand("key", cmdKey, "key Escape|Home|Jump down|up");
  driver.addCommand("prefs", cmdPrefs, "prefs get KEY | prefs set KEY INT | prefs dump");
  driver.addCommand("log", cmdLog, "log");
  driver.addCommand(
      "timescale",
      [](Driver& d, std::string_view a) { return noArgs(a, "timescale", ok(jsonFloat(d.engine().time().timeScale))); },
      "timescale");
  driver.addCommand("tree", cmdTree, "tree");
  driver.addCommand("status", cmdStatus, "status");
  driver.addCommand("help", cmdHelp, "help");
  driver.addCommand(
      "quit",
      [](Driver& d, std::string_view) {
        // Only sets a flag. Driver::run tests it before reading the next line, so the answer to
        // `quit` is still written and the lines after it stay unread.
        d.finish();
        return ok();
      },
      "quit");
}

}  // namespace wildpath
