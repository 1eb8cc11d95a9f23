// Menu glue: an object drawn where panels open over it (the menu's cash beside the settings) stays
// hidden while any of them is up, so nothing shows faintly through a panel.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class HideUnder : public engine::Component {
  WP_COMPONENT(HideUnder)
 public:
  /// The object to hide.
  engine::SceneObject* hidden = nullptr;
  /// The panels that open over it.
  std::vector<engine::SceneObject*> panels;

  void update() override;
  static void describe(engine::ClassBuilder<HideUnder>& c);
};

}  // namespace wildpath
