/*
 * Runs the dialogue in which a player picks a new key. Rebind() notes the action in waiting_ and
 * turns on key capture, update() then polls until a key arrives, ends the wait, and has the
 * keyboard functions store and apply the binding. The labels are redrawn from the stored
 * preferences after a change, so they show what was really saved, also when a key was refused.
 */
#include "frontend/key_bindings_panel.h"

#include "platform/engine/key_code.h"
#include "state/kept_keys.h"
#include "state/key_bindings.h"

namespace wildpath {

void KeyBindingsPanel::describe(engine::ClassBuilder<KeyBindingsPanel>& c) {
  c.field("message", &KeyBindingsPanel::message, "the line that tells the player what happened");
  c.field("returnTo", &KeyBindingsPanel::returnTo, "the panel it goes back to");
  c.op("Open", &KeyBindingsPanel::Open, "show the panel in place of the one it was opened from");
  c.op("Back", &KeyBindingsPanel::Back, "back to the panel it was opened from");
  c.op("Rebind", &KeyBindingsPanel::Rebind, "wait for the key to bind to an action");
  c.op("ResetKeys", &KeyBindingsPanel::ResetKeys, "every action back to its default key");
}

void KeyBindingsPanel::Open() {
  if (returnTo) returnTo->setActive(false);
  object().setActive(true);
}

void KeyBindingsPanel::Back() {
  object().setActive(false);
  if (returnTo) returnTo->setActive(true);
}

void KeyBindingsPanel::onEnable() {
  say(keptLine());
  showKeys();
}

void KeyBindingsPanel::onDisable() { stopWaiting(); }

// waiting_ is -1 while no key is awaited. The early return makes repeated calls harmless and
// leaves the capture switch alone unless this panel is waiting.
void KeyBindingsPanel::stopWaiting() {
  if (waiting_ < 0) return;
  waiting_ = -1;
  engine().input().setCapturingKeys(false);
}

// Nothing to say leaves a blank, so that the line keeps its place.
void KeyBindingsPanel::say(const std::string& line) {
  if (message) message->text = line.empty() ? " " : line;
}

// In a browser some keys never reach the game: a player told which of theirs can bind others.
std::string KeyBindingsPanel::keptLine() const {
  const keyboard::KeptKeys& kept = engine().service<keyboard::KeptKeys>();
  std::string names;
  for (const auto& a : keyboard::kActions) {
    const int code = keyboard::read(engine().prefs(), engine().log(), a);
    if (kept.kept(code)) names += (names.empty() ? "" : ", ") + engine::keycode::name(code);
  }
  return names.empty() ? "" : "The browser keeps " + names + ": pick other keys for those";
}

void KeyBindingsPanel::showKeys() {
  // Stops at the shorter of the two lists, so a scene with fewer or more buttons than actions is
  // never indexed past its end.
  for (size_t i = 0; i < keys.size() && i < keyboard::kActions.size(); ++i) {
    engine::SceneObject* label = keys[i] ? keys[i]->object().child("Text") : nullptr;
    if (auto* text = label ? label->getComponent<engine::Text>() : nullptr)
      text->text = static_cast<int>(i) == waiting_
                       ? "..."
                       : engine::keycode::name(keyboard::read(engine().prefs(), engine().log(), keyboard::kActions[i]));
  }
}

void KeyBindingsPanel::Rebind(int action) {
  if (action < 0 || action >= static_cast<int>(keyboard::kActions.size())) return;
  // A second press while waiting just moves the wait: showKeys() gives the first button its key
  // back and puts "..." on the new one.
  waiting_ = action;
  engine().input().setCapturingKeys(true);
  say(std::string("Press a key for ") + keyboard::kActions[static_cast<size_t>(action)].label);
  showKeys();
}

void KeyBindingsPanel::ResetKeys() {
  stopWaiting();
  keyboard::reset(engine().prefs());
  keyboard::apply(engine());
  // Read after the reset, since keptLine() looks up the stored keys and a default may itself be
  // one the browser keeps.
  const std::string kept = keptLine();
  say(kept.empty() ? "Every key is back to its default" : kept);
  showKeys();
}

void KeyBindingsPanel::update() {
  if (waiting_ < 0 || engine().input().keysPressed().empty()) return;
  const int code = engine().input().keysPressed().front();
  // Copied before stopWaiting() puts waiting_ back to -1, which would be no valid index for the
  // lines below.
  const auto action = static_cast<size_t>(waiting_);
  stopWaiting();
  std::string refused = keyboard::bind(engine().prefs(), engine().log(), action, code);
  keyboard::apply(engine());
  say(refused.empty() ? std::string(keyboard::kActions[action].label) + " is now " + engine::keycode::name(code)
                      : refused);
  showKeys();
}

}  // namespace wildpath
