/*
 * Sends text commands to a Driver and compares each answer line, character for character, with the
 * expected protocol text. Two small component classes and a hand-built scene stand in for real
 * content, so that fields, operations, widgets and object paths have known values. The fixture
 * registers the scenes and classes but loads none; a test that needs objects sends "load Test"
 * first. Commands then go through ask(), while probe() and the engine give a direct look at the
 * state behind the answers. State carries over from one command to the next within a test, so the
 * order of the lines matters.
 */
#include "app/driver.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace {

using wildpath::Driver;
using wildpath::DriverReply;

enum class Facing { North, South };
// The argument just selects the overload by type. The number has to stay equal to the count of
// enumerators, whose values here run from 0 to 1.
constexpr int enumCount(Facing) { return 2; }

// A script class with one field of every kind the driver renders.
class Probe : public engine::Component {
  WP_COMPONENT(Probe)
 public:
  // Raised by different amounts in Bump, Add, Place and Face, so its value tells a test which
  // operation ran and with what argument.
  int count = 0;
  float speed = 1.5f;
  std::string label = "probe";
  bool flag = false;
  // These parts are exact in binary floating point, so they print as [1,2,0.25] with no rounding
  // digits.
  engine::Vec3 dir{1.0f, 2.0f, 0.25f};
  engine::SceneObject* target = nullptr;
  engine::Text* caption = nullptr;
  engine::Button* button = nullptr;
  engine::Toggle* toggle = nullptr;
  engine::Slider* slider = nullptr;
  engine::AudioSource* audio = nullptr;
  Probe* other = nullptr;
  std::vector<int> list{1, 2};
  // Gets one entry per update, so its length is also the number of frames seen. It is not listed
  // in describe; tests read it straight from the object.
  std::vector<int> touchesPerFrame;
  bool started = false;
  /// Kept by the engine for its run.
  struct Shared {
    int value = 0;
  };
  // Hands out a reference into the engine's own service, so a set through the driver writes the
  // stored value itself. It needs no Probe to exist, and a second engine has a separate value.
  static int& shared(engine::Engine& e) { return e.service<Shared>().value; }

  void start() override { started = true; }
  void update() override { touchesPerFrame.push_back(engine().input().touchCount()); }
  void Bump() { ++count; }
  void Add(int n) { count += n; }
  void Rename(std::string s) { label = std::move(s); }
  void Scale(float f) { speed *= f; }
  // Two parameters arrive as one JSON array: [2,0.5] adds 2 to count and sets speed to 0.5.
  void Place(int n, float f) { count += n, speed = f; }
  // South adds 10 and North adds 1, so the sum shows which enumerator a number was turned into.
  void Face(Facing f) { count += f == Facing::South ? 10 : 1; }
  // The names given here are the ones commands use after "Probe.", and the bindings in the test
  // scene refer to operations by the same text. Renaming one means changing the commands and
  // bindings too.
  static void describe(engine::ClassBuilder<Probe>& c) {
    c.field("count", &Probe::count, "a counter");
    c.field("speed", &Probe::speed, "a float");
    c.field("label", &Probe::label, "a string");
    c.field("flag", &Probe::flag, "a bool");
    c.field("dir", &Probe::dir, "a vector");
    c.field("target", &Probe::target, "an object");
    c.field("caption", &Probe::caption, "a text label");
    c.field("button", &Probe::button, "a button");
    c.field("toggle", &Probe::toggle, "a toggle");
    c.field("slider", &Probe::slider, "a slider");
    c.field("audio", &Probe::audio, "an audio source");
    c.field("other", &Probe::other, "another script");
    c.field("list", &Probe::list, "a list");
    c.field("started", &Probe::started, "start ran");
    c.staticField("shared", &Probe::shared, "kept for the run");
    c.op("Bump", &Probe::Bump, "count one");
    c.op("Add", &Probe::Add, "count n");
    c.op("Rename", &Probe::Rename, "set the label");
    c.op("Scale", &Probe::Scale, "multiply the speed");
    c.op("Place", &Probe::Place, "count n, set the speed");
    c.op("Face", &Probe::Face, "count by the direction");
  }
};

// Listed with the engine but never placed in a scene.
class Absent : public engine::Component {
  WP_COMPONENT(Absent)
 public:
  int value = 0;
  struct Total {
    int value = 0;
  };
  // Lives in the engine rather than in an instance, which is why it can be read and set although
  // no Absent is ever created.
  static int& total(engine::Engine& e) { return e.service<Total>().value; }
  static void describe(engine::ClassBuilder<Absent>& c) {
    c.field("value", &Absent::value, "per instance");
    c.staticField("total", &Absent::total, "kept for the run");
  }
};

// The test scene:
//   Hidden (inactive)  Probe "hidden"
//   Root               Probe "main"
//     Panel            Text "Hello", Button → main.Bump, Toggle, Slider 0..10, AudioSource
//     Closed (inactive)
//       Inner          Button
void buildTestScene(engine::Engine& e) {
  // Made before Root and switched off, so that picking an instance by creation order alone would
  // land here and not on "main".
  auto* hidden = e.createObject("Hidden");
  hidden->setActive(false);
  hidden->addComponent<Probe>()->label = "hidden";
  auto* root = e.createObject("Root");
  auto* main = root->addComponent<Probe>();
  main->label = "main";
  auto* panel = e.createObject("Panel", root);
  panel->setTag("UI");
  auto* text = panel->addComponent<engine::Text>();
  text->text = "Hello";
  auto* button = panel->addComponent<engine::Button>();
  // A binding holds the target component, the operation's name and its argument; the empty value
  // fits Bump, which takes none.
  button->onClick.push_back({main, "Bump", {}});
  auto* toggle = panel->addComponent<engine::Toggle>();
  // Adds 10 where the button adds 1. Both widgets sit on Panel, so after a press the count tells
  // which of them reacted.
  toggle->onValueChanged.push_back({main, "Add", engine::Value(10)});
  auto* slider = panel->addComponent<engine::Slider>();
  slider->maxValue = 10.0f;
  // With whole numbers on, sliding to 7.4 has to store 7.
  slider->wholeNumbers = true;
  auto* audio = panel->addComponent<engine::AudioSource>();
  audio->clip = engine::makeClip("menu music", 30.0f);
  audio->volume = 0.5f;
  auto* closed = e.createObject("Closed", root);
  closed->setActive(false);
  // Inner's own active flag is left alone; it counts as inactive because its parent Closed is.
  // This covers the difference between an object's flag and its state in the hierarchy.
  e.createObject("Inner", closed)->addComponent<engine::Button>();
  // The links are made last because the widgets have to exist first. target and other stay null,
  // which gives the tests a null reference to render and to fill.
  main->caption = text;
  main->button = button;
  main->toggle = toggle;
  main->slider = slider;
  main->audio = audio;
}

// Each test gets a new driver with its own engine and with prefs kept in memory, so nothing set in
// one test reaches the next.
class DriverTest : public ::testing::Test {
 protected:
  // With registerContent off, the scenes and classes available are those a test adds itself. No
  // data directory is set, so prefs start empty.
  static wildpath::DriveOptions options() {
    wildpath::DriveOptions o;
    o.registerContent = false;
    return o;
  }
  void SetUp() override { addScene(driver); }
  // Test gets index 0 and Empty index 1, the numbers that "load 1" and the unknown index 7 rely
  // on. Absent is registered without being placed, so that "no instance" can be told apart from
  // "unknown class".
  static void addScene(Driver& d) {
    d.engine().scenes().add("Test", 0, buildTestScene);
    d.engine().scenes().add("Empty", 1, [](engine::Engine& e) { e.createObject("Nothing"); });
    d.engine().classes().add(Probe::staticClass());
    d.engine().classes().add(Absent::staticClass());
  }
  // The answer line of one command.
  std::string ask(std::string_view line) { return driver.execute(line).line(); }
  // Searches inactive objects too, or "hidden" would never be found. The match is on the current
  // label: once Rename has run, the old label gives null, so callers must ask for the new one.
  Probe* probe(const char* label) {
    for (Probe* p : driver.engine().findObjectsOfType<Probe>(true))
      if (p->label == label) return p;
    return nullptr;
  }

  Driver driver{options()};
};

// Seven lines go in and six answers come out: the blank line and the comment each get a bare ok,
// and the step after quit is not run. The \r\n ending must not leak into an answer. run returns 1
// here, with one err among the answers.
TEST_F(DriverTest, AnswersEveryLineOnceAndStopsAtQuit) {
  std::istringstream in("scene\n\nnonsense here\n# a comment\r\nstep 2\nquit\nstep\n");
  std::ostringstream out;
  EXPECT_EQ(driver.run(in, out), 1);
  EXPECT_EQ(out.str(), "ok \"\"\nok\nerr unknown command nonsense (try help)\nok\nok 2\nok\n");
  EXPECT_TRUE(driver.finished());
}

// The last line has no newline and must still be answered. A pref that was never set reads as 0.
TEST_F(DriverTest, EndOfInputEndsWithoutQuit) {
  std::istringstream in("step 3\nprefs get Cash");
  std::ostringstream out;
  driver.run(in, out);
  EXPECT_EQ(out.str(), "ok 3\nok 0\n");
}

// A number is taken as a build index and other text as a scene name. Loading Empty drops the
// objects of Test, so Probe is still a known class but has no instance.
TEST_F(DriverTest, LoadsByNameOrIndexAndRunsStarts) {
  EXPECT_EQ(ask("load Nowhere"), "err unknown scene Nowhere");
  EXPECT_EQ(ask("load 7"), "err unknown scene 7");
  EXPECT_EQ(ask("load Test"), "ok");
  EXPECT_EQ(ask("scene"), "ok \"Test\"");
  EXPECT_EQ(ask("get Probe.started"), "ok true");  // start ran before the first frame
  EXPECT_EQ(ask("load 1"), "ok");
  EXPECT_EQ(ask("scene"), "ok \"Empty\"");
  EXPECT_EQ(ask("get Probe.count"), "err no instance of Probe");
}

// The answer is the running total of frames, not the number just run. At 60 fps, run 1 adds 60 to
// the 10 before it, run 0.5 adds 30, and run 0.01 asks for 0.6 of a frame and gets one, ending at
// 101.
TEST_F(DriverTest, StepAndRunCountFramesOfOneOverFps) {
  EXPECT_EQ(ask("step"), "ok 1");
  EXPECT_EQ(ask("step 9"), "ok 10");
  EXPECT_EQ(ask("step 0"), "ok 10");
  EXPECT_EQ(ask("run 1"), "ok 70");
  EXPECT_EQ(ask("run 0.5"), "ok 100");
  EXPECT_EQ(ask("run 0.01"), "ok 101");  // a partial frame still runs one
  EXPECT_NEAR(driver.engine().time().unscaledTime, 101.0 / 60.0, 1e-4);

  wildpath::DriveOptions slow = options();
  slow.fps = 30;
  // This driver has no scene at all, so it also shows that frames run without one. Two seconds at
  // 30 fps make 60 frames.
  Driver d30(slow);
  EXPECT_EQ(d30.execute("run 2").line(), "ok 60");
}

TEST_F(DriverTest, CallPicksTheInstanceOnAnActiveObjectElseAnyInstance) {
  ask("load Test");
  EXPECT_EQ(ask("call Probe.Bump"), "ok");
  EXPECT_EQ(ask("call Probe.Add 4"), "ok");
  // Bump gives 1 and Add 4 more. The hidden instance must stay at 0, which shows that both calls
  // chose the Probe on the active object.
  EXPECT_EQ(probe("main")->count, 5);
  EXPECT_EQ(probe("hidden")->count, 0);
  EXPECT_EQ(ask("call Probe.Rename Next"), "ok");  // a bare word is a string
  EXPECT_EQ(ask("get Probe.label"), "ok \"Next\"");
  EXPECT_EQ(ask("call Probe.Rename \"two words\""), "ok");
  // The quotes belong to the JSON form and must not end up in the label.
  EXPECT_EQ(probe("two words") != nullptr, true);
  EXPECT_EQ(ask("call Probe.Scale 2"), "ok");
  EXPECT_EQ(ask("get Probe.speed"), "ok 3");

  // With the active one gone, the inactive instance answers.
  driver.engine().findPath("Root")->setActive(false);
  EXPECT_EQ(ask("get Probe.label"), "ok \"hidden\"");
  EXPECT_EQ(ask("call Probe.Bump"), "ok");
  EXPECT_EQ(probe("hidden")->count, 1);
}

TEST_F(DriverTest, CallAndSetRefuseWhatDoesNotFit) {
  ask("load Test");
  // Each entry pairs a command with its full answer. A bad argument, an unknown member, an unknown
  // class and a missing instance have separate messages, so a change of wording in the driver has
  // to be made here as well.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"call Probe.Add", "err Probe.Add needs an argument"},
      {"call Probe.Add abc", "err argument abc does not fit Probe.Add"},
      {"call Probe.Add 2.5", "err argument 2.5 does not fit Probe.Add"},
      // One past either end of an int, whichever way the number comes.
      {"call Probe.Add -2147483649", "err argument -2147483649 does not fit Probe.Add"},
      {"call Probe.Add 2147483648", "err argument 2147483648 does not fit Probe.Add"},
      {"call Probe.Place [-2147483649,0.5]", "err argument [-2147483649,0.5] does not fit Probe.Place"},
      {"call Probe.Place [2147483648,0.5]", "err argument [2147483648,0.5] does not fit Probe.Place"},
      {"set Probe.count -2147483649", "err value -2147483649 does not fit Probe.count"},
      {"call Probe.Bump 3", "err Probe.Bump takes no argument"},
      {"call Probe.Place [1]", "err argument [1] does not fit Probe.Place"},
      {"call Probe.Place [1,\"x\"]", "err argument [1,\"x\"] does not fit Probe.Place"},
      {"call Probe.Face 2", "err argument 2 does not fit Probe.Face"},
      {"call Probe.Face -1", "err argument -1 does not fit Probe.Face"},
      {"call Probe.Fly", "err Probe has no operation Fly"},
      {"call Ghost.Fly", "err unknown class Ghost"},
      {"call Absent.Anything", "err no instance of Absent"},
      {"call Probe", "err expected Class.member, got \"Probe\""},
      {"set Probe.count 2.5", "err value 2.5 does not fit Probe.count"},
      {"set Probe.count many", "err value many does not fit Probe.count"},
      {"set Probe.dir [1,2]", "err value [1,2] does not fit Probe.dir"},
      {"set Probe.count {\"a\":1}", "err a JSON object is not a field value"},
      {"set Probe.speed 1e400", "err value 1e400 does not fit Probe.speed"},
      {"set Probe.target Nowhere/At/All", "err value Nowhere/At/All does not fit Probe.target"},
      {"set Probe.nothing 1", "err Probe has no field nothing"},
      {"set Probe.count", "err usage: set Class.field VALUE"},
      {"get Absent.value", "err no instance of Absent"},
  };
  for (const auto& [command, answer] : cases) EXPECT_EQ(ask(command), answer) << command;
  // Still 0 after the whole table: a refused command must change nothing, not even the first half
  // of a Place whose second element is wrong.
  EXPECT_EQ(probe("main")->count, 0);
  // What fits still calls.
  EXPECT_EQ(ask("call Probe.Place [2,0.5]"), "ok");
  EXPECT_EQ(ask("call Probe.Face 1"), "ok");
  // Place adds 2 and Face 1, meaning South, adds 10.
  EXPECT_EQ(probe("main")->count, 12);
  // The lowest int is accepted, the counterpart of -2147483649 being refused above.
  EXPECT_EQ(ask("set Probe.count -2147483648"), "ok");
  EXPECT_EQ(ask("get Probe.count"), "ok -2147483648");
}

TEST_F(DriverTest, GetRendersEveryKindOfValue) {
  ask("load Test");
  // Plain fields render as JSON values, while a widget renders as a small object with the
  // properties that matter for its kind. Key order counts, since the answers are compared as text.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"get Probe.count", "ok 0"},
      {"get Probe.speed", "ok 1.5"},
      {"get Probe.label", "ok \"main\""},
      {"get Probe.flag", "ok false"},
      {"get Probe.dir", "ok [1,2,0.25]"},
      {"get Probe.target", "ok null"},
      {"get Probe.list", "ok [1,2]"},
      {"get Probe.caption", "ok {\"text\":\"Hello\",\"enabled\":true}"},
      {"get Probe.button", "ok {\"name\":\"Panel\",\"active\":true,\"interactable\":true}"},
      {"get Probe.toggle", "ok {\"isOn\":true}"},
      {"get Probe.slider", "ok {\"value\":0}"},
      {"get Probe.audio", "ok {\"playing\":false,\"volume\":0.5,\"clip\":\"menu music\"}"},
      {"get Text.text", "ok \"Hello\""},  // the engine's own widgets too
  };
  for (const auto& [command, answer] : cases) EXPECT_EQ(ask(command), answer) << command;
}

TEST_F(DriverTest, SetTakesJsonBareWordsAndObjectPaths) {
  ask("load Test");
  EXPECT_EQ(ask("set Probe.count -12"), "ok");
  EXPECT_EQ(ask("set Probe.speed 0.1"), "ok");
  EXPECT_EQ(ask("set Probe.label 42"), "ok");  // a number for a string field is its text
  EXPECT_EQ(ask("set Probe.flag true"), "ok");
  EXPECT_EQ(ask("set Probe.dir [0, -1, 2.5]"), "ok");
  EXPECT_EQ(ask("set Probe.list [3,4,5]"), "ok");
  EXPECT_EQ(ask("set Probe.target Root/Closed"), "ok");
  EXPECT_EQ(ask("set Probe.other Hidden"), "ok");  // a component field takes the object's component
  EXPECT_EQ(ask("get Probe.count"), "ok -12");
  // 0.1 has no exact float form, and widening it to double would print extra digits. The answer
  // must be the short text that was set.
  EXPECT_EQ(ask("get Probe.speed"), "ok 0.1");
  EXPECT_EQ(ask("get Probe.label"), "ok \"42\"");
  EXPECT_EQ(ask("get Probe.flag"), "ok true");
  EXPECT_EQ(ask("get Probe.dir"), "ok [0,-1,2.5]");
  EXPECT_EQ(ask("get Probe.list"), "ok [3,4,5]");
  EXPECT_EQ(ask("get Probe.target"), "ok {\"name\":\"Closed\",\"active\":false}");
  // A component reference renders as the object that holds it, with its name and active state, so
  // Hidden shows active false.
  EXPECT_EQ(ask("get Probe.other"), "ok {\"name\":\"Hidden\",\"active\":false}");
  EXPECT_EQ(ask("set Probe.target null"), "ok");
  EXPECT_EQ(ask("get Probe.target"), "ok null");
}

TEST_F(DriverTest, StaticFieldsNeedNoInstanceAndBelongToTheirEngine) {
  // No scene has been loaded yet, so this set succeeds without any object in existence.
  EXPECT_EQ(ask("set Absent.total 3"), "ok");
  EXPECT_EQ(Absent::total(driver.engine()), 3);
  EXPECT_EQ(ask("get Absent.total"), "ok 3");
  ask("load Test");
  EXPECT_EQ(ask("get Absent.total"), "ok 3") << "kept across a scene load";
  EXPECT_EQ(ask("set Probe.shared 8"), "ok");
  EXPECT_EQ(ask("get Probe.shared"), "ok 8");
  engine::Engine other;
  EXPECT_EQ(Absent::total(other), 0) << "another engine shares nothing";
}

TEST_F(DriverTest, WidgetsArePressedAsAPlayerWould) {
  ask("load Test");
  EXPECT_EQ(ask("text Root/Panel"), "ok \"Hello\"");
  EXPECT_EQ(ask("text Root"), "err Root has no text label");
  EXPECT_EQ(ask("active Root/Panel"), "ok true");
  EXPECT_EQ(ask("active Root/Closed/Inner"), "ok false");
  EXPECT_EQ(ask("active Root/Missing"), "err no object at Root/Missing");
  EXPECT_EQ(ask("press Root/Panel"), "ok");  // the button wins over the toggle on one object
  EXPECT_EQ(probe("main")->count, 1);
  EXPECT_EQ(ask("press Root/Closed/Inner"), "err Root/Closed/Inner is not active");
  EXPECT_EQ(ask("press Root"), "err Root is neither a button nor a toggle");
  // Turns off the button alone. The toggle on the same object could still be flipped, but press
  // must refuse rather than fall through to it.
  driver.engine().findPath("Root/Panel")->getComponent<engine::Button>()->interactable = false;
  EXPECT_EQ(ask("press Root/Panel"), "err Root/Panel is not interactable");
  // Sliding still works although the button beside it was just made not interactable. The answer
  // is the value stored after rounding, not the one asked for.
  EXPECT_EQ(ask("slide Root/Panel 7.4"), "ok 7");
  EXPECT_EQ(ask("get Probe.slider"), "ok {\"value\":7}");
  EXPECT_EQ(ask("slide Root/Panel"), "err usage: slide PATH VALUE");
}

TEST_F(DriverTest, ToggleFlipCallsItsBinding) {
  // Needs a scene of its own because on Root/Panel the button takes the press before the toggle.
  // Index 5 is clear of the fixture's 0 and 1.
  driver.engine().scenes().add("Switch", 5, [](engine::Engine& e) {
    auto* o = e.createObject("Sound Toggle");
    auto* p = o->addComponent<Probe>();
    o->addComponent<engine::Toggle>()->onValueChanged.push_back({p, "Add", engine::Value(10)});
  });
  ask("load Switch");
  EXPECT_EQ(ask("press Sound Toggle"), "ok");  // paths may hold spaces
  // A toggle starts on, so one press turns it off; the binding then runs with its fixed argument
  // 10.
  EXPECT_EQ(ask("get Toggle.isOn"), "ok false");
  EXPECT_EQ(ask("get Probe.count"), "ok 10");
}

TEST_F(DriverTest, TouchesReachOnlyTheNextFrameAndKeysStayHeld) {
  ask("load Test");
  EXPECT_EQ(ask("touch 0 began 100 200"), "ok");
  EXPECT_EQ(ask("touch 1 stationary 1800 1000"), "ok");
  EXPECT_EQ(ask("touch 0 moved 110 200"), "ok");  // same finger: replaces the first
  EXPECT_EQ(ask("touch 2 flying 1 1"), "err usage: touch ID began|moved|stationary|ended|canceled X Y");
  ask("step 2");
  // Finger 0 was queued twice but counts once, and the malformed touch adds nothing, so the first
  // frame sees two touches and the second none. The list having exactly two entries also shows
  // that load ran no update.
  EXPECT_EQ(probe("main")->touchesPerFrame, (std::vector<int>{2, 0}));

  EXPECT_EQ(ask("key Jump down"), "ok");
  EXPECT_EQ(ask("key Escape down"), "ok");
  EXPECT_EQ(ask("key Tab down"), "err unknown key Tab (Escape, Home, Jump)");
  ask("step 3");
  // Unlike a touch, a key has no frame limit: it is still down after three frames and is released
  // by an explicit up.
  EXPECT_TRUE(driver.engine().input().getButton("Jump"));
  EXPECT_TRUE(driver.engine().input().getKey(engine::Key::Escape));
  EXPECT_EQ(ask("key Jump up"), "ok");
  EXPECT_FALSE(driver.engine().input().getButton("Jump"));
}

TEST_F(DriverTest, PrefsKeysAreTheRestOfTheLine) {
  EXPECT_EQ(ask("prefs dump"), "ok {}");  // in memory: a fresh install
  // For set, the last word is the value and all before it is the key, so this stores 3 under
  // "Level Number".
  EXPECT_EQ(ask("prefs set Level Number 3"), "ok");
  EXPECT_EQ(ask("prefs set levelNum 0"), "ok");
  EXPECT_EQ(ask("prefs set Cash -2147483648"), "ok");
  EXPECT_EQ(ask("prefs set Cash 2147483648"), "err not a 32-bit integer: 2147483648");
  EXPECT_EQ(ask("prefs set Cash"), "err usage: prefs set KEY INT");
  EXPECT_EQ(ask("prefs get Level Number"), "ok 3");
  // Spaces inside a key are kept as typed, so two spaces name another key, which was never set and
  // reads 0. Case matters in the same way.
  EXPECT_EQ(ask("prefs get Level  Number"), "ok 0");
  EXPECT_EQ(ask("prefs get level number"), "ok 0");
  // Keys come in byte order, capitals before small letters. Cash still holds the lowest int, so
  // the refused 2147483648 did not overwrite it.
  EXPECT_EQ(ask("prefs dump"), "ok {\"Cash\":-2147483648,\"Level Number\":3,\"levelNum\":0}");
  EXPECT_EQ(ask("prefs drop"), "err usage: prefs get KEY | prefs set KEY INT | prefs dump");
}

TEST(DriverStore, DataDirKeepsPrefsAcrossRuns) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "wildpath-drive-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, which is why it is given a writable string's
  // buffer. Each run gets a directory of its own.
  std::filesystem::path dir = ::mkdtemp(tmpl.data());
  wildpath::DriveOptions o;
  o.registerContent = false;
  o.dataDir = dir.string();
  {
    // The inner scope destroys this driver before the next one opens the same directory, so the
    // second has to read the value from the store and not from memory.
    Driver d(o);
    EXPECT_EQ(d.execute("prefs set First Play 1").line(), "ok");
  }
  {
    Driver d(o);
    EXPECT_EQ(d.execute("prefs get First Play").line(), "ok 1");
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
  std::filesystem::remove_all(dir);
}

TEST_F(DriverTest, LogGivesTheLinesSinceTheLastAsk) {
  driver.engine().log().write("first");
  driver.engine().log().write("say \"hi\"\tnow");
  // Quotes and the tab must be escaped: the answer is JSON and has to stay on one line. Reading
  // also empties the list, so the next ask gives [].
  EXPECT_EQ(ask("log"), "ok [\"first\",\"say \\\"hi\\\"\\u0009now\"]");
  EXPECT_EQ(ask("log"), "ok []");
  driver.engine().log().write(std::string("bad \xff byte"));
  EXPECT_EQ(ask("log"), "ok [\"bad \\ufffd byte\"]");
  // Valid UTF-8 passes; overlong forms and surrogates do not; error messages are cleaned too.
  driver.engine().log().write("caf\xc3\xa9 \xc0\xaf \xed\xa0\x80 \xf0\x9f\xa6\x8c");
  // Each invalid byte is replaced on its own: the overlong pair gives two marks and the three-byte
  // surrogate gives three. The valid two-byte and four-byte characters pass through unescaped.
  EXPECT_EQ(ask("log"), "ok [\"caf\xc3\xa9 \\ufffd\\ufffd \\ufffd\\ufffd\\ufffd \xf0\x9f\xa6\x8c\"]");
  // The literal is split because a hex escape takes all hex digits that follow, and "bad" consists
  // of them. In the error text the invalid byte becomes the replacement character and the control
  // byte a space.
  EXPECT_EQ(ask("\xff\x01"
                "bad"),
            "err unknown command \xef\xbf\xbd bad (try help)");
}

TEST_F(DriverTest, TreeTimescaleAndStatusDescribeTheRun) {
  EXPECT_EQ(ask("tree"), "ok []");
  ask("load Test");
  // Hidden and Closed are missing from the answer, and Inner with its parent: the tree lists
  // active objects. Components appear in the order in which they were added.
  EXPECT_EQ(ask("tree"),
            "ok [{\"name\":\"Root\",\"tag\":\"Untagged\",\"components\":[\"Probe\"],\"children\":["
            "{\"name\":\"Panel\",\"tag\":\"UI\",\"components\":[\"Text\",\"Button\",\"Toggle\",\"Slider\","
            "\"AudioSource\"],\"children\":[]}]}]");
  EXPECT_EQ(ask("timescale"), "ok 1");
  driver.engine().setTimeScale(0.25f);
  EXPECT_EQ(ask("timescale"), "ok 0.25");
  ask("step 4");
  // A quit by the game must show up as quitRequested and not end the session, so status still has
  // to answer after it.
  driver.engine().quit();
  std::string status = ask("status");
  ASSERT_EQ(status.rfind("ok ", 0), 0u) << status;
  // Drops the three characters of "ok " checked just above; the rest must parse as JSON.
  auto j = nlohmann::json::parse(status.substr(3));
  EXPECT_EQ(j["scene"], "Test");
  EXPECT_EQ(j["frame"], 4);
  // Four frames of 1/60 s at a scale of 0.25 give about 0.0167 s of game time, against 0.0667 s
  // unscaled.
  EXPECT_NEAR(j["time"].get<double>(), 4 * 0.25 / 60, 1e-6);  // scaled
  EXPECT_NEAR(j["unscaledTime"].get<double>(), 4 / 60.0, 1e-6);
  EXPECT_EQ(j["timeScale"], 0.25);
  EXPECT_EQ(j["quitRequested"], true);  // the game asked; the driver goes on
}

TEST_F(DriverTest, CommandsAddedToOneDriverAreItsOwn) {
  driver.addCommand(
      "echo",
      [](Driver&, std::string_view args) {
        // An exception thrown by a command must come back as an err line with its text instead of
        // leaving execute.
        if (args == "boom") throw std::runtime_error("exploded");
        return DriverReply::success(wildpath::jsonString(args));
      },
      "echo TEXT");
  // Spaces around the argument are trimmed, while the two between the words are kept.
  EXPECT_EQ(ask("echo  two  words "), "ok \"two  words\"");
  EXPECT_EQ(ask("echo boom"), "err exploded");
  EXPECT_NE(ask("help").find("\"echo TEXT\""), std::string::npos);
  Driver other{options()};
  EXPECT_EQ(other.execute("echo hi").line(), "err unknown command echo (try help)");
}

// Garbage of every shape gets one answer line, never a crash: command words with random
// arguments, and random bytes.
TEST_F(DriverTest, SurvivesRandomInput) {
  ask("load Test");
  // Mixes valid commands and members with broken paths, unclosed JSON, numbers out of range and
  // control bytes. The last entry needs an explicit length, since a plain "\0" literal would make
  // an empty string.
  const std::vector<std::string> words = {"load",
                                          "scene",
                                          "step",
                                          "run",
                                          "call",
                                          "get",
                                          "set",
                                          "text",
                                          "active",
                                          "press",
                                          "slide",
                                          "touch",
                                          "key",
                                          "prefs",
                                          "log",
                                          "timescale",
                                          "tree",
                                          "help",
                                          "Probe.count",
                                          "Probe.Add",
                                          "Probe.dir",
                                          "Probe.other",
                                          "Probe.shared",
                                          "Root/Panel",
                                          "Root//",
                                          "/",
                                          ".",
                                          "..",
                                          "began",
                                          "get",
                                          "set",
                                          "dump",
                                          "-1",
                                          "1e309",
                                          "nan",
                                          "inf",
                                          "99999999999999999999",
                                          "0x10",
                                          "[",
                                          "]",
                                          "[[[[[[[[[[[[[[[[[[[[[[[[1",
                                          "{",
                                          "\"",
                                          "\\",
                                          "null",
                                          "true",
                                          "2.5",
                                          "-0",
                                          "Jump",
                                          "down",
                                          "\t",
                                          "\xff\xfe",
                                          std::string("\0", 1)};
  // The fixed seed, with plain remainders instead of a distribution, repeats the same lines on
  // each run, so a failing line can be reproduced.
  std::mt19937 rng(12345);
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    // From 0 to 5 pieces, so an empty line is among the inputs.
    int n = static_cast<int>(rng() % 6);
    for (int k = 0; k < n; ++k) {
      if (rng() % 5 == 0) {
        // Adds 0 to 7 raw bytes of any value, newlines and invalid UTF-8 included.
        for (int b = static_cast<int>(rng() % 8); b > 0; --b) line += static_cast<char>(rng() % 256);
      } else {
        line += words[rng() % words.size()];
      }
      line += ' ';
    }
    // Keep the run short: no frame marathons.
    if (line.rfind("step", 0) == 0 || line.rfind("run", 0) == 0) continue;
    std::string answer = ask(line);
    ASSERT_TRUE(answer.rfind("ok", 0) == 0 || answer.rfind("err", 0) == 0) << line;
    // A newline inside an answer would look like a second answer to a client reading line by line.
    ASSERT_EQ(answer.find('\n'), std::string::npos) << line;
  }
  EXPECT_EQ(ask("step 1000001"), "err usage: step [N] with N from 0 to 1000000");
  // At 60 fps this would be 60 billion frames. The limit is on frames rather than seconds, and the
  // request must be refused without running any.
  EXPECT_EQ(ask("run 1e9"), "err run is limited to 1000000 frames");
  EXPECT_EQ(ask("run -1"), "err usage: run SECONDS");
  EXPECT_EQ(ask("step +-3"), "err usage: step [N] with N from 0 to 1000000");
  // One leading plus is accepted, unlike the "+-3" above. The answer is a total, so this line and
  // the "ok 3" at the end rely on the count standing at 0 here.
  EXPECT_EQ(ask("step +2"), "ok 2");
  EXPECT_EQ(ask(std::string(2 << 20, 'x')), "err line too long");
  // A 3 MiB line through run must give a single error and be consumed up to its newline, so that
  // the step behind it is read as a command of its own.
  std::istringstream in(std::string(3 << 20, 'y') + "\nstep\n");
  std::ostringstream out;
  driver.run(in, out);
  EXPECT_EQ(out.str(), "err line too long\nok 3\n");
}

}  // namespace
