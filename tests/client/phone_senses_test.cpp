// The phone's gyro and vibration as the client hands them on: turns to the player's controls only
// while the gyro aim is on and reaches the view (controls there, the scope up if it must be), a buzz for a frame's
// shots and hits only while vibration is on.
#include "app/phone_senses.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controls/fps_input_controller.h"
#include "platform/kit/effect_events.h"
#include "platform/kit/fps_controller.h"
#include "state/settings.h"

namespace {

using wildpath::PhoneSenses;
namespace settings = wildpath::settings;

// Stands in for the phone's window with no device: a test puts a turn in by hand, and what
// PhoneSenses asks of the window is kept in wanted and buzzes to be read back.
class PhoneWindow : public backends::Window {
 public:
  bool pumpEvents(backends::InputMapper&, const Handlers&) override { return true; }
  void swap() override {}
  void setFullscreen(bool) override {}
  bool fullscreen() const override { return false; }
  int pixelWidth() const override { return 844; }
  int pixelHeight() const override { return 390; }
  double seconds() const override { return 0.0; }
  const std::string& glVersion() const override { return version; }
  void wantTurn(bool on) override { wanted = on; }
  // Taking a turn leaves zero behind, so a test sets turn again before each feed that should find
  // one.
  glm::vec2 takeTurn() override { return std::exchange(turn, glm::vec2(0.0f)); }
  void vibrate(int ms) override { buzzes.push_back(ms); }

  std::string version;
  bool wanted = false;
  glm::vec2 turn{0.0f};
  std::vector<int> buzzes;
};

struct Call {
  std::string op;
  float value;
  // Lets whole lists of calls be compared at once; the floats must match exactly, so a turn has to
  // arrive unscaled.
  bool operator==(const Call&) const = default;
};

TEST(PhoneSenses, TheGyroReachesThePlayerOnlyWhileItsAimIsOn) {
  engine::Engine e;
  PhoneWindow window;
  PhoneSenses phone(e, window);
  std::vector<Call> calls;
  // Records each call in order in place of passing it to the player, keeping only the value's
  // float.
  auto call = [&](const std::string& op, const engine::Value& v) { calls.push_back({op, v.f}); };
  window.turn = {3.0f, -1.5f};
  phone.feed(call);
  EXPECT_FALSE(window.wanted);
  EXPECT_TRUE(calls.empty()) << "off by default, and a turn meanwhile is dropped";
  settings::write(e.prefs(), settings::GyroAim, 1);
  window.turn = {3.0f, -1.5f};
  phone.feed(call);
  EXPECT_TRUE(window.wanted);
  EXPECT_TRUE(calls.empty()) << "no player's controls in this scene";
  auto* controls = e.createObject("Player")->addComponent<wildpath::FPSInputController>();
  // The motor is set before runStarts, so the controls already have it when they start.
  controls->FPSmotor = controls->object().addComponent<kit::FPSController>();
  e.runStarts();
  window.turn = {3.0f, -1.5f};
  phone.feed(call);
  EXPECT_TRUE(calls.empty()) << "in the scope only, and there is no scope up";
  // At 1 the turn above was held back without a scope; at 2 the same turn goes through with none
  // up.
  settings::write(e.prefs(), settings::GyroAim, 2);
  e.step(1.0f / 60.0f);  // the controls read the setting again
  window.turn = {3.0f, -1.5f};
  phone.feed(call);
  // The turn's x becomes the yaw and its y the pitch, the yaw called first.
  EXPECT_EQ(calls, (std::vector<Call>{{"GyroYaw", 3.0f}, {"GyroPitch", -1.5f}}));
  window.turn = {0.0f, 2.0f};
  phone.feed(call);
  EXPECT_EQ(calls.back(), (Call{"GyroPitch", 2.0f}));
  EXPECT_EQ(calls.size(), 3u) << "no call for an axis that did not turn";
}

TEST(PhoneSenses, AFramesShotsAndHitsBuzzOnceWhileVibrationIsOn) {
  engine::Engine e;
  PhoneWindow window;
  PhoneSenses phone(e, window);
  auto& events = e.service<kit::EffectEvents>();
  using K = kit::EffectKind;
  phone.feel();
  EXPECT_TRUE(window.buzzes.empty());
  events.emit(K::Shot, {}, {});
  phone.feel();
  // Neither an impact nor a fall adds a buzz: the list checked below has no entry for this frame.
  events.emit(K::Impact, {}, {});
  events.emit(K::Fall, {}, {});
  phone.feel();
  // A shot and a hit in one frame give one buzz, the hit's, so two buzzes stand in the list and
  // not three.
  events.emit(K::Shot, {}, {});
  events.emit(K::Blood, {}, {});
  phone.feel();
  // With no new events a second call adds nothing: each event is felt at most once.
  phone.feel();
  EXPECT_EQ(window.buzzes, (std::vector<int>{PhoneSenses::kShotBuzz, PhoneSenses::kHitBuzz}));
  settings::write(e.prefs(), settings::Vibration, 0);
  events.emit(K::Blood, {}, {});
  phone.feel();
  settings::write(e.prefs(), settings::Vibration, 1);
  phone.feel();
  EXPECT_EQ(window.buzzes.size(), 2u) << "a hit felt while vibration was off is not felt later";
}

}  // namespace
