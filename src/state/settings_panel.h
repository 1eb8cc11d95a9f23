// A settings panel of pages: tabs choose the page on show, and each row shows and changes one
// setting (a slider or a toggle, with a line saying its value). A change is stored at once and the
// sound and picture follow it in the same frame; the look, the HUD, the touch controls and the
// window read theirs from the store.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/script.h"
#include "state/settings.h"

namespace wildpath {

class SettingsPanel : public engine::Component {
  WP_COMPONENT(SettingsPanel)
 public:
  /// One setting on the panel: a slider (in the setting's own units) or a toggle.
  struct Row {
    settings::Setting setting;
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
    /// The value in words beside a slider, or none.
    engine::Text* value = nullptr;
    /// A word for each value from the setting's minimum up ("LOW", "MEDIUM", "HIGH"); empty shows percent.
    std::vector<std::string> names;
  };
  std::vector<Row> rows;
  /// The pages, in the order of their tabs.
  std::vector<engine::SceneObject*> pages;
  /// The tabs' buttons; the one of the page on show is lit.
  std::vector<engine::Button*> tabs;

  /// Shows the stored values each time the panel opens, on the page last shown.
  void onEnable() override;
  /// A row's control changed: store every row, apply the sound and the picture.
  void Changed();
  /// Show page `index`, the others hidden.
  void Show(int index);
  /// The page on show.
  int shown() const { return shown_; }
  static void describe(engine::ClassBuilder<SettingsPanel>& c);

 private:
  void showValue(const Row& row, int v);
  int shown_ = 0;
};

}  // namespace wildpath
