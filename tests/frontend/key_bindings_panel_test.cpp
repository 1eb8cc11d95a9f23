// The KEYS panel as a player uses it: press an action's button, then a key.
#include "frontend/key_bindings_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/key_code.h"
#include "state/kept_keys.h"
#include "state/key_bindings.h"

namespace wildpath {
namespace {

// Drives a KeyBindingsPanel in a bare engine, with one button and label per action and no real
// window. Each test starts with the panel opened by SetUp. Rebind makes the panel wait, and
// pressKey feeds one key through an engine step. The results are then read from the labels, the
// message, the engine's input bindings and the stored preferences.
class KeysPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    settingsPanel = engine.createObject("SettingPanel");
    panelObject = engine.createObject("KeysPanel");
    panelObject->setActive(false);
    panel = panelObject->addComponent<KeyBindingsPanel>();
    panel->returnTo = settingsPanel;
    panel->message = engine.createObject("Message", panelObject)->addComponent<engine::Text>();
    // Buttons are pushed in kActions order, so one index serves for the action, its button in keys
    // and the argument to Rebind.
    for (const auto& a : keyboard::kActions) {
      auto* b = engine.createObject(std::string(a.name) + "Key", panelObject)->addComponent<engine::Button>();
      engine.createObject("Text", &b->object())->addComponent<engine::Text>();
      panel->keys.push_back(b);
    }
    engine.runStarts();
    panel->Open();
  }
  std::string label(size_t action) {
    return panel->keys[action]->object().child("Text")->getComponent<engine::Text>()->text;
  }
  /// The player presses a key with the panel waiting: the window hands it over in the next frame.
  void pressKey(int code) {
    // The pressed list is emptied after the step, so a later step does not see the same key again.
    engine.input().setKeysPressed({code});
    engine.step(1.0f / 60.0f);
    engine.input().setKeysPressed({});
  }
  // Looks the action up in the engine's input rather than the panel, which shows that a binding
  // got through; 0 means no entry has that name.
  int bound(const char* action) {
    for (const auto& [name, code] : engine.input().keyBindings())
      if (name == action) return code;
    return 0;
  }
  engine::Engine engine;
  engine::SceneObject* settingsPanel = nullptr;
  engine::SceneObject* panelObject = nullptr;
  KeyBindingsPanel* panel = nullptr;
};

constexpr int kFire = 4;

TEST_F(KeysPanel, AKeyPressedAfterAnActionsButtonIsBoundAndReachesTheInputAtOnce) {
  EXPECT_FALSE(settingsPanel->activeSelf());
  EXPECT_EQ(label(kFire), "F");
  panel->Rebind(kFire);
  EXPECT_TRUE(engine.input().capturingKeys()) << "no key may act in the game while the panel waits";
  EXPECT_EQ(label(kFire), "...");
  EXPECT_EQ(panel->message->text, "Press a key for Fire");
  pressKey('G');
  EXPECT_FALSE(engine.input().capturingKeys());
  EXPECT_EQ(label(kFire), "G");
  EXPECT_EQ(panel->message->text, "Fire is now G");
  EXPECT_EQ(bound("Fire"), 'G');
  EXPECT_EQ(engine.prefs().getInt("Key Fire"), 'G');
}

TEST_F(KeysPanel, AKeyBoundElsewhereIsRefusedWithAMessageAndResetRestoresEveryKey) {
  panel->Rebind(kFire);
  pressKey(engine::keycode::Space);
  EXPECT_EQ(panel->message->text, "Space is already bound to Jump");
  EXPECT_EQ(label(kFire), "F");
  EXPECT_FALSE(engine.input().capturingKeys()) << "a refusal ends the wait";
  // The refusal ended the wait, so a new Rebind is needed before G can be taken.
  panel->Rebind(kFire);
  pressKey('G');
  panel->ResetKeys();
  EXPECT_EQ(label(kFire), "F");
  EXPECT_EQ(bound("Fire"), 'F');
  EXPECT_EQ(panel->message->text, "Every key is back to its default");
}

// No key is pressed here, so Back alone has to end the capture.
TEST_F(KeysPanel, LeavingThePanelWhileItWaitsGivesTheKeyboardBack) {
  panel->Rebind(kFire);
  panel->Back();
  EXPECT_FALSE(engine.input().capturingKeys());
  EXPECT_TRUE(settingsPanel->activeSelf());
  EXPECT_FALSE(panelObject->activeSelf());
}

// In a browser the F keys never arrive: the panel says which bound keys those are, and stops
// naming one once the player has bound another key in its place.
TEST_F(KeysPanel, KeysTheWindowNeverGetsAreNamedWithAWayOut) {
  EXPECT_EQ(panel->message->text, " ") << "where every key arrives, nothing to say";
  panel->Back();
  // F1 + 2 is F3, F1 + 10 is F11 and F1 + 11 is F12. The expected message starts with F11, so it
  // does not follow the order of this list.
  engine.service<keyboard::KeptKeys>().codes = {engine::keycode::F1 + 2, engine::keycode::F1 + 10,
                                                engine::keycode::F1 + 11};
  panel->Open();
  EXPECT_EQ(panel->message->text, "The browser keeps F11, F3, F12: pick other keys for those");
  // Written straight to the preferences, so the panel has to be reopened to pick it up. Full
  // Screen moves from F11 to G, which drops F11 from the message.
  engine.prefs().setInt("Key Full Screen", 'G');
  panel->Back();
  panel->Open();
  EXPECT_EQ(panel->message->text, "The browser keeps F3, F12: pick other keys for those");
  // The reset puts Full Screen back on F11, and the warning takes the place of the usual reset
  // message.
  panel->ResetKeys();
  EXPECT_EQ(panel->message->text, "The browser keeps F11, F3, F12: pick other keys for those");
}

}  // namespace
}  // namespace wildpath
