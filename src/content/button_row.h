// Panel glue: a row of controls along a panel, centred on their anchor whichever of them are up
// (the loss panel shows UPGRADE GUN only after the rifle ran dry), each at its own width.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class ButtonRow : public engine::Component {
  WP_COMPONENT(ButtonRow)
 public:
  /// The controls of the row, left to right; their layouts share one anchor.
  std::vector<engine::SceneObject*> items;
  /// Reference pixels between two neighbours.
  float gap = 20.0f;

  void onEnable() override;
  void update() override;
  static void describe(engine::ClassBuilder<ButtonRow>& c);

 private:
  void arrange();
};

}  // namespace wildpath
