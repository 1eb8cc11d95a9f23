// The KEYS panel, reached from the settings panel: a button for each keyboard action showing its
// key. Pressing one waits for the next key of the keyboard and binds it, unless it is bound to
// another action (the message says which); RESET puts every key back to its default. The keys
// are stored and handed to the window's mapper at once.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class KeyBindingsPanel : public engine::Component {
  WP_COMPONENT(KeyBindingsPanel)
 public:
  /// A button for each action of keyboard::kActions, in its order; its label "Text" shows the key.
  std::vector<engine::Button*> keys;
  /// The line that tells the player what happened.
  engine::Text* message = nullptr;
  /// The panel it was opened from and goes back to.
  engine::SceneObject* returnTo = nullptr;

  /// Show the panel in place of the one it was opened from.
  void Open();
  /// Back to the panel it was opened from.
  void Back();
  /// Wait for the key to bind to action number `action`.
  void Rebind(int action);
  /// Every action back to its default key.
  void ResetKeys();

  void onEnable() override;
  void onDisable() override;
  void update() override;
  static void describe(engine::ClassBuilder<KeyBindingsPanel>& c);

 private:
  void stopWaiting();
  void showKeys();
  void say(const std::string& line);
  /// Which bound keys never reach the game here, "" when all do.
  std::string keptLine() const;
  int waiting_ = -1;
};

}  // namespace wildpath
