// Menu glue: shows the panel of a mode card (the hunting levels, the winter hunt) and hides the rest.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class LevelMarks;
class menuController;

class ModeSwitch : public engine::Component {
  WP_COMPONENT(ModeSwitch)
 public:
  /// One panel per mode card, in card order.
  std::vector<engine::SceneObject*> panels;
  /// The menu whose current card ShowCurrent follows.
  menuController* menu = nullptr;
  /// The hunting season's level buttons, whose framed level PROCEED starts.
  LevelMarks* marks = nullptr;

  /// Show the panel of card i, hide the others.
  void Show(int i);
  /// Show the panel of the menu's current card.
  void ShowCurrent();
  /// PROCEED: show the current card's panel; on the hunting season's card, start its framed level.
  void Proceed();
  static void describe(engine::ClassBuilder<ModeSwitch>& c);
};

}  // namespace wildpath
