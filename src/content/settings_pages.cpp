/*
 * Builds a settings panel's tabs, pages and rows, and gives its widgets their places for touch
 * screens. buildSettingsPages makes a box with one SettingsPanel and one TouchRows, then the tabs
 * and pages, then the rows. A row's widgets go two ways: to the grid, which takes them by row
 * number, and to the panel, which pairs them with their setting. movesOnTouch and crowdsOnTouch
 * work from that same grid, so they need the SettingsPages it returns.
 */
#include "content/settings_pages.h"

#include "content/touch_place.h"
#include "content/touch_rows.h"
#include "state/settings_panel.h"

namespace wildpath::content {

namespace {
constexpr float kRowTop = 250.0f;
constexpr float kRowStep = 120.0f;
// From the tabs' middle down to the first row's.
constexpr float kTabsToFirstRow = 100.0f;
// Past this pitch the tabs, five rows and BACK stand taller than a phone held sideways.
constexpr float kCrowdedPitch = 150.0f;
// Where crowded rows begin and end, from a page's middle (60 below the screen's): under the ad
// banner along the top edge (80 tall) and at the bottom edge.
constexpr float kCrowdedTop = 518.0f;
// With the page's shift of 60 counted in, the limits lie 518 - 60 = 458 above and 478 + 60 = 538
// below the screen's middle, so moving the pages means changing both.
constexpr float kCrowdedBottom = -478.0f;
// Crowded, a corner's widget stays this far in from the screen's edges.
constexpr float kCrowdedMargin = 25.0f;
// Later rows get smaller values: rows 0 to 4 lie at 250, 130, 10, -110 and -230 from the page's
// middle.
float rowY(int row) { return kRowTop - kRowStep * row; }
}  // namespace

// These four rects share rowY, which keeps a label and its control on one line; the control starts
// 20 right of the middle, where the label ends.
Rect SettingsPages::label(int row) { return Rect::leftOf(0.5f, 0.5f, 0, rowY(row), 620, 70); }
Rect SettingsPages::slider(int row) { return Rect::rightOf(0.5f, 0.5f, 20, rowY(row), 480, 50); }
Rect SettingsPages::toggle(int row) { return Rect::rightOf(0.5f, 0.5f, 20, rowY(row), 90, 90); }
Rect SettingsPages::button(int row) { return Rect::rightOf(0.5f, 0.5f, 20, rowY(row), 300, 90); }

// Needs grid to be set, which buildSettingsPages does before it adds its first row.
void SettingsPages::onRow(engine::SceneObject* widget, int row) const { grid->add(widget, row); }

void movesOnTouch(engine::SceneObject* done, const SettingsPages& pages, float fromTop) {
  auto* place = done->addComponent<TouchPlace>();
  place->rows = pages.grid;
  // Anchors count from the bottom left, so {0, 1} is the top left corner and a distance down from
  // it is a negative y; the crowded {1, 0} is the bottom right.
  place->anchor = place->pivot = {0.0f, 1.0f};
  place->offset = {25.0f, -fromTop};
  place->crowds = true;
  place->crowdedAnchor = {1.0f, 0.0f};
  place->crowdedPivot = {1.0f, 0.5f};
  // Its touch area's lower half clear of the bottom edge, at the largest UI size.
  place->crowdedOffset = {-kCrowdedMargin, 110.0f};
  // The crowded pivot is at half height, so the 90 tall widget reaches from 110 - 45 = 65 to 110 +
  // 45 = 155 above the bottom edge.
  place->crowdedSize = {300.0f, 90.0f};
}

void crowdsOnTouch(engine::SceneObject* panel, engine::SceneObject* title, engine::Vec2 titleSize,
                   const SettingsPages& pages) {
  auto* fill = panel->addComponent<TouchPlace>();
  fill->rows = pages.grid;
  // Neither the panel nor the title moves while the rows are merely spread; their other place is
  // for crowded rows alone.
  fill->moves = false;
  fill->crowds = fill->crowdedFill = true;
  auto* corner = title->addComponent<TouchPlace>();
  corner->rows = pages.grid;
  corner->moves = false;
  corner->crowds = true;
  corner->crowdedAnchor = corner->crowdedPivot = {1.0f, 1.0f};
  corner->crowdedOffset = {-kCrowdedMargin, -kCrowdedMargin};
  corner->crowdedSize = titleSize;
}

SettingsPages buildSettingsPages(UiBuilder& ui, engine::SceneObject* parent, bool switches) {
  // Both lists follow the order of SettingsPages::Page, because the loop below uses one index for
  // names, tabs and pages. A page added to the enum needs an entry in each.
  static constexpr const char* kNames[] = {"Sound", "Look", "Graphics", "Controls", "Access"};
  static constexpr const char* kTabs[] = {"SOUND", "LOOK", "GRAPHICS", "CONTROLS", "ACCESS"};
  auto* box = ui.group("Pages", parent, Rect::at(0.5f, 0.5f, 0, 0, 1600, 760));
  SettingsPages out;
  out.panel = box->addComponent<SettingsPanel>();
  out.grid = box->addComponent<TouchRows>();
  // The same top and step as rowY uses, so the grid reckons from where the rows were placed.
  out.grid->top = kRowTop;
  out.grid->step = kRowStep;
  out.grid->crowdedOver = kCrowdedPitch;
  out.grid->crowdedTop = kCrowdedTop;
  out.grid->crowdedBottom = kCrowdedBottom;
  // Crowded, the box fills its panel (and the panel the screen), so the tabs' column and the rows
  // go by the screen's edges.
  auto* fills = box->addComponent<TouchPlace>();
  fills->rows = out.grid;
  fills->moves = false;
  fills->crowds = fills->crowdedFill = true;
  for (int i = 0; i < SettingsPages::Count; ++i) {
    const std::string name = kNames[i];
    // The tabs' middles run -620, -310, 0, 310, 620; at 290 wide they leave gaps of 20 and end at
    // 620 + 145 = 765, inside the box's half width of 800.
    auto* tab = ui.button(name + "Tab", box, Rect::at(0.5f, 1.0f, -620.0f + 310.0f * i, -50, 290, 80), kTabs[i],
                          {bind(out.panel, "Show", i)});
    out.panel->tabs.push_back(tab);
    // The tabs stand 100 reference pixels above the first row's middle: as far as a finger's pitch.
    auto* lift = tab->object().addComponent<TouchPlace>();
    lift->rows = out.grid;
    lift->moves = false;
    lift->liftFrom = kTabsToFirstRow;
    lift->crowds = true;
    // Crowded, the tabs all have this same anchor, pivot and offset; only crowdedStack, the tab's
    // index, tells their places in the column apart.
    lift->crowdedAnchor = {0.0f, 1.0f};
    lift->crowdedPivot = {0.0f, 0.5f};
    lift->crowdedOffset = {kCrowdedMargin, 0.0f};
    lift->crowdedStack = i;
    auto* page = ui.group(name + "Page", box, Rect::at(0.5f, 0.5f, 0, -60, 1600, 640), i == 0);
    out.pages.push_back(page);
  }
  out.panel->pages = out.pages;

  using P = SettingsPages;
  // With switches the volumes take rows 2 and 3, otherwise rows 0 and 1.
  const int volumes = switches ? 2 : 0;
  addSettingSlider(ui, out, P::Sound, volumes, "MusicVolume", "Music volume", settings::MusicVolume);
  addSettingSlider(ui, out, P::Sound, volumes + 1, "EffectsVolume", "Effects volume", settings::EffectsVolume);
  addSettingSlider(ui, out, P::Look, 0, "Sensitivity", "Look sideways", settings::LookX);
  addSettingSlider(ui, out, P::Look, 1, "SensitivityY", "Look up and down", settings::LookY);
  addSettingToggle(ui, out, P::Look, 2, "InvertY", "Invert Y", settings::InvertY);
  addSettingSlider(ui, out, P::Look, 3, "SensitivityZoomed", "Look in the scope", settings::LookZoomed);
  // The gyro and the vibration are the phone's (the browser's): the desktop has neither.
  addSettingSlider(ui, out, P::Look, 4, "GyroAim", "Gyro aim (phone)", settings::GyroAim, {"OFF", "ZOOMED", "ALWAYS"});
  addSettingSlider(ui, out, P::Graphics, 0, "Quality", "Quality", settings::GraphicsQuality, {"LOW", "MEDIUM", "HIGH"});
  addSettingSlider(ui, out, P::Graphics, 1, "ResolutionScale", "Resolution", settings::ResolutionScale);
  addSettingSlider(ui, out, P::Graphics, 2, "FrameCap", "Frame cap", settings::FrameCap, {"30", "60", "NONE"});
  // A browser always waits for the display.
  addSettingToggle(ui, out, P::Graphics, 3, "Vsync", "Vsync (desktop)", settings::Vsync);
  addSettingToggle(ui, out, P::Graphics, 4, "FullScreen", "Full screen", settings::FullScreen);
  addSettingSlider(ui, out, P::Controls, 0, "TouchSize", "Touch controls size", settings::TouchSize);
  addSettingSlider(ui, out, P::Controls, 1, "TouchOpacity", "Touch controls opacity", settings::TouchOpacity);
  addSettingToggle(ui, out, P::Controls, 2, "LeftHanded", "Left handed", settings::LeftHanded);
  // Row 3 is passed over because it is kKeysRow, left for the caller's button.
  addSettingSlider(ui, out, P::Controls, 4, "GyroSensitivity", "Gyro sensitivity", settings::GyroSensitivity);
  addSettingToggle(ui, out, P::Access, 0, "Captions", "Captions", settings::Captions);
  addSettingToggle(ui, out, P::Access, 1, "ColourSafe", "Colour safe HUD", settings::SafePalette);
  addSettingToggle(ui, out, P::Access, 2, "Vibration", "Vibration (phone)", settings::Vibration);
  addSettingSlider(ui, out, P::Access, 3, "UiSize", "UI size", settings::UiSize, {"AUTO", "100%", "125%", "150%"});
  return out;
}

void addSettingSlider(UiBuilder& ui, const SettingsPages& pages, SettingsPages::Page page, int row,
                      const std::string& name, const std::string& label, const settings::Setting& setting,
                      std::vector<std::string> names) {
  engine::SceneObject* on = pages.page(page);
  pages.onRow(
      &ui.text(name + "Label", on, SettingsPages::label(row), label, 40.0f, engine::Text::Align::Right)->object(), row);
  // The slider starts at the setting's fallback; no stored value is read here.
  auto* slider =
      ui.slider(name, on, SettingsPages::slider(row), static_cast<float>(setting.min), static_cast<float>(setting.max),
                static_cast<float>(setting.fallback), {bind(pages.panel, "Changed")});
  // Without whole steps the handle could rest between two values, which a setting with names such
  // as LOW, MEDIUM and HIGH has no word for.
  slider->wholeNumbers = true;
  pages.onRow(&slider->object(), row);
  // The slider ends at 20 + 480 = 500, so the value starts 30 past it and ends at 530 + 220 = 750,
  // within the page's half width of 800.
  auto* value = ui.text(name + "Value", on, Rect::rightOf(0.5f, 0.5f, 530, rowY(row), 220, 60), "", 40.0f,
                        engine::Text::Align::Left);
  pages.onRow(&value->object(), row);
  // A slider's row leaves the toggle null, and a toggle's row leaves the slider and the value text
  // null.
  pages.panel->rows.push_back({setting, slider, nullptr, value, std::move(names)});
}

void addSettingToggle(UiBuilder& ui, const SettingsPages& pages, SettingsPages::Page page, int row,
                      const std::string& name, const std::string& label, const settings::Setting& setting) {
  // The label goes to the toggle itself, so the grid gets one widget for this row where a slider's
  // row gives it three.
  auto* toggle = ui.toggle(name, pages.page(page), SettingsPages::toggle(row), label, {bind(pages.panel, "Changed")});
  pages.onRow(&toggle->object(), row);
  pages.panel->rows.push_back({setting, nullptr, toggle, nullptr, {}});
}

}  // namespace wildpath::content
