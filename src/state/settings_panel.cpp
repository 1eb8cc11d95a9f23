/*
 * Moves values between the settings store and the panel's controls. Opening the panel copies the
 * store into the controls; a change goes the other way, storing all rows and then applying sound
 * and picture. Both directions end in showValue, so the words beside a control match the stored
 * number.
 */
#include "state/settings_panel.h"

#include <cmath>

namespace wildpath {

namespace {
const engine::Vec3 kTab{0.3f, 0.3f, 0.35f};
const engine::Vec3 kTabShown{0.85f, 0.55f, 0.15f};
}  // namespace

void SettingsPanel::describe(engine::ClassBuilder<SettingsPanel>& c) {
  c.op("Changed", &SettingsPanel::Changed, "store every row and apply the sound and the picture");
  c.op("Show", &SettingsPanel::Show, "show one page of the panel");
}

void SettingsPanel::onEnable() {
  engine::Engine& e = engine();
  for (const Row& row : rows) {
    const int v = settings::read(e.prefs(), e.log(), row.setting);
    // Set the controls directly: a slide or a flip would call the bindings and store them again.
    if (row.slider) row.slider->value = static_cast<float>(v);
    if (row.toggle) row.toggle->isOn = v != 0;
    showValue(row, v);
  }
  Show(shown_);
}

void SettingsPanel::Changed() {
  engine::Engine& e = engine();
  for (const Row& row : rows) {
    // A toggle wins over a slider when a row has both. Sliders hold fractions, so 72.6 is stored
    // as 73.
    int v = row.toggle ? (row.toggle->isOn ? 1 : 0) : static_cast<int>(std::lround(row.slider ? row.slider->value : 0));
    v = settings::write(e.prefs(), row.setting, v);
    showValue(row, v);
  }
  // Only after the loop, since both calls read the store and not the controls.
  settings::applyAudio(e);
  settings::applyGraphics(e);
}

void SettingsPanel::Show(int index) {
  shown_ = index;
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->setActive(static_cast<int>(i) == index);
  for (size_t i = 0; i < tabs.size(); ++i)
    if (auto* image = tabs[i] ? tabs[i]->getComponent<engine::Image>() : nullptr)
      image->color = static_cast<int>(i) == index ? kTabShown : kTab;
}

void SettingsPanel::showValue(const Row& row, int v) {
  if (!row.value) return;
  // Counts from the setting's minimum: with 0..2 and three names, 2 shows the third. Without names
  // any value falls through to percent, such as "80 %".
  const size_t name = static_cast<size_t>(v - row.setting.min);
  row.value->text = name < row.names.size() ? row.names[name] : std::to_string(v) + " %";
}

}  // namespace wildpath
