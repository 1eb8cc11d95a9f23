// The pages of a settings panel, built the same in the menu and in a level: tabs along the top,
// and on each page rows of a label and its control on one grid, so nothing overlaps at any screen
// size. The menu adds what only it has (the sound switches).
#pragma once

#include <string>
#include <vector>

#include "content/ui_builder.h"
#include "state/settings.h"

namespace wildpath {
class SettingsPanel;
class TouchRows;
}  // namespace wildpath

namespace wildpath::content {

struct SettingsPages {
  enum Page { Sound, Look, Graphics, Controls, Access, Count };
  /// The pages, by Page.
  std::vector<engine::SceneObject*> pages;
  SettingsPanel* panel = nullptr;
  /// Keeps the rows of every page a finger apart on a touch screen.
  TouchRows* grid = nullptr;
  /// Puts a widget the caller placed with label(), slider(), toggle() or button() on `row`'s line.
  void onRow(engine::SceneObject* widget, int row) const;
  engine::SceneObject* page(Page p) const { return pages[p]; }
  /// Where row `row` (0 at the top, 5 rows) puts its label, ending at the page's middle.
  static Rect label(int row);
  /// Where a row's control starts, right of its label.
  static Rect slider(int row);
  static Rect toggle(int row);
  /// A button in a row's control place.
  static Rect button(int row);
  /// The Controls page's row kept free for the button to the keys' page.
  static constexpr int kKeysRow = 3;
};

/// Tabs and pages on `parent`, filling a box of 1600 x 760 reference pixels at its centre, with the
/// rows every panel has: the volumes, the look, the picture, the window, the touch controls, the
/// captions and the HUD's palette. With `switches` the Sound page keeps its rows 0 and 1 for the caller's
/// Sound and Music switches, and the volumes come below them.
SettingsPages buildSettingsPages(UiBuilder& ui, engine::SceneObject* parent, bool switches);
/// On a touch screen whose rows are spread, `done` (the panel's BACK or OK) moves to its panel's
/// top left corner, `fromTop` reference pixels below the top edge, out of the lowest row's way;
/// while they are crowded, to the bottom right corner.
void movesOnTouch(engine::SceneObject* done, const SettingsPages& pages, float fromTop);
/// While the rows are crowded (the larger UI sizes on a phone) the panel fills the screen, the
/// tabs stand in a column down its left edge, the rows begin at its top and `title` (`titleSize`
/// reference pixels) goes to its top right corner.
void crowdsOnTouch(engine::SceneObject* panel, engine::SceneObject* title, engine::Vec2 titleSize,
                   const SettingsPages& pages);

/// A row with a slider over a setting's whole range, in its own units, and its value beside it.
void addSettingSlider(UiBuilder& ui, const SettingsPages& pages, SettingsPages::Page page, int row,
                      const std::string& name, const std::string& label, const settings::Setting& setting,
                      std::vector<std::string> names = {});
/// A row with a toggle for a setting of 0 and 1.
void addSettingToggle(UiBuilder& ui, const SettingsPages& pages, SettingsPages::Page page, int row,
                      const std::string& name, const std::string& label, const settings::Setting& setting);

}  // namespace wildpath::content
