#include "content/hud_builder.h"

#include <initializer_list>
#include <string_view>

#include "audio/captions.h"
#include "content/button_row.h"
#include "content/hud_settings.h"
#include "content/hud_view.h"
#include "content/settings_pages.h"
#include "content/touch_place.h"
#include "content/touch_rows.h"
#include "content/ui_builder.h"
#include "controls/breath_gauge.h"
#include "controls/fps_input_controller.h"
#include "controls/look_sensitivity.h"
#include "mission/game_manager.h"
#include "mission/hit_notice.h"
#include "mission/ui_controller.h"
#include "state/kept_keys.h"
#include "state/key_bindings.h"

namespace wildpath::content {

std::string controlsHelp(engine::Engine& engine) {
  const keyboard::KeptKeys& kept = engine.service<keyboard::KeptKeys>();
  // The names of the keys bound to these actions that reach the game, "/" between them.
  auto keys = [&](std::initializer_list<std::string_view> actions) {
    std::string names;
    for (std::string_view action : actions)
      for (const keyboard::Action& a : keyboard::kActions)
        if (action == a.name) {
          const int code = keyboard::read(engine.prefs(), engine.log(), a);
          if (!kept.kept(code)) names += (names.empty() ? "" : "/") + engine::keycode::name(code);
        }
    return names;
  };
  std::string line;
  // What a key does, after its key or another way to do it; nothing when neither is there.
  auto add = [&](const std::string& key, const std::string& otherwise, const std::string& what) {
    if (key.empty() && otherwise.empty()) return;
    const std::string how = key.empty() ? otherwise : otherwise.empty() ? key : key + " or " + otherwise;
    line += (line.empty() ? "" : ", ") + how + " " + what;
  };
  add(keys({"Move Forward", "Move Left", "Move Back", "Move Right"}), "the arrows", "move");
  line += ", hold the right mouse button to look";
  add(keys({"Fire"}), "", "fire");
  add(keys({"Zoom"}), "the wheel", "zoom");
  add(keys({"Hold Breath"}), "", "hold breath");
  add(keys({"Jump"}), "", "jump");
  add(keys({"Back"}), "", "pause");
  add(keys({"Full Screen"}), "", "full screen");
  add(keys({"Frame Figures"}), "", "frame figures");
  add(keys({"Screenshot"}), "", "screenshot");
  // The scripts cannot tell which of these the player holds, so every way to play is listed.
  return "Touch: drag in the middle to look, slide on the left to move, hold FIRE to shoot, tap ZOOM for the scope.\n"
         "Keys: " +
         line +
         ".\n"
         "Gamepad: left stick move, right stick look, right trigger fire, left trigger zoom, X hold breath, Y jump, "
         "Start pause.";
}

namespace {
const engine::Vec3 kPanel{0.08f, 0.1f, 0.08f};
const engine::Vec3 kGreen{0.25f, 0.55f, 0.2f};
const engine::Vec3 kRed{0.7f, 0.2f, 0.15f};
const engine::Vec3 kGold{1.0f, 0.85f, 0.35f};
const engine::Vec3 kBlue{0.2f, 0.35f, 0.6f};
}  // namespace

HudParts buildHud(engine::Engine& engine, gameManager& gm, FPSInputController& input, const std::string& levelName) {
  UiBuilder ui(engine);
  HudParts parts;
  parts.canvas = ui.group("Canvas", nullptr, Rect::fill());
  auto* hudObject = ui.group("HUD", parts.canvas, Rect::fill());
  hudObject->addComponent<engine::AudioSource>();
  auto* hud = hudObject->addComponent<UIController>();
  parts.hud = hud;

  // In play. Settings sits here, beside pause: its OK returns to play, so it must not open from the pause menu.
  auto* game = ui.group("GameUI", hudObject, Rect::fill());
  // The sticks, triggers and keys drive these; the d-pad and the arrows walk the panels only.
  game->getComponent<engine::RectLayout>()->skipFocus = true;
  gm.GameUI = game;
  hud->GamePlayUI = game;
  // Below the small native banner at the top centre.
  gm.Timer = ui.text("Timer", game, Rect::at(0.5f, 1.0f, 0, -110, 320, 70), "00:00:00", 52.0f);
  ui.text("KillsLabel", game, Rect::at(0.0f, 1.0f, 170, -40, 200, 40), "KILLS", 28.0f, engine::Text::Align::Left,
          kGold);
  gm.deathCounter =
      ui.text("Kills", game, Rect::at(0.0f, 1.0f, 170, -85, 260, 56), "0 / 0", 48.0f, engine::Text::Align::Left);
  ui.text("AmmoLabel", game, Rect::at(1.0f, 0.0f, -60, 130, 240, 40), "AMMO", 28.0f, engine::Text::Align::Right, kGold);
  hud->BulletsText =
      ui.text("Ammo", game, Rect::at(1.0f, 0.0f, -60, 80, 240, 56), " 0/0", 48.0f, engine::Text::Align::Right);
  auto* crosshair = ui.image("Crosshair", game, Rect::at(0.5f, 0.5f, 0, 0, 36, 36), {1, 1, 1}, "crosshair", 0.8f);
  // What a hit earned, below the sight where the eye already is.
  auto* notice = ui.text("HitNotice", game, Rect::centered(0.5f, 0.5f, 0, -170, 700, 130), "", 44.0f,
                         engine::Text::Align::Center, kGold);
  auto* noticeShown = notice->object().addComponent<HitNotice>();
  noticeShown->label = notice;
  // The marker of a hit, on the sight above the notice: white, or red for a kill.
  noticeShown->marker =
      ui.image("HitMarker", &notice->object(), Rect::centered(0.5f, 0.5f, 0, 170, 84, 84), {1, 1, 1}, "hit_marker");
  // The fire and zoom squares show where the touch areas are; the touch areas do the work. The
  // touch controls lay both out over their areas (their size and side are the player's).
  auto* fire = ui.image("FireButton", game, {{1.0f, 1.0f}, {0, 0}, {200, 200}}, kRed, "fire", 0.55f);
  auto* fireLabel = ui.text("FireLabel", &fire->object(), Rect::centered(0.5f, 0.0f, 0, -22, 200, 44), "FIRE", 32.0f);
  auto* zoom = ui.image("ZoomButton", game, {{1.0f, 1.0f}, {-200, 0}, {200, 200}}, {0.2f, 0.35f, 0.6f}, "zoom", 0.5f);
  auto* zoomLabel = ui.text("ZoomLabel", &zoom->object(), Rect::centered(0.5f, 0.0f, 0, -22, 200, 44), "ZOOM", 32.0f);
  input.fireButton = &fire->object();
  input.zoomButton = &zoom->object();
  // A tap holds the breath for as long as it lasts; the gauge just below it shows what is left.
  auto* holdBreath = ui.button("HoldBreath", game, Rect::at(1.0f, 0.0f, -60, 200, 340, 80), "HOLD BREATH",
                               {bind(&input, "HoldBreath", engine::Value(true))}, {0.3f, 0.3f, 0.35f});
  auto* gauge = ui.image("Breath", &holdBreath->object(), {{0.0f, 0.0f}, {14, -16}, {312, 8}, {0.0f, 0.0f}},
                         {0.55f, 0.8f, 1.0f}, "", 0.9f);
  parts.breath = gauge->object().addComponent<BreathGauge>();
  // Its range follows the current rifle's zoom levels (the touch controls set it).
  auto* slider = ui.slider("ZoomSlider", game, Rect::at(1.0f, 0.5f, -60, -40, 60, 420), 0.0f, 0.0f, 0.0f,
                           {bind(&input, "SliderInput")});
  input.sliderZoom = slider;
  // Lifted on a phone, out of the touch area of HOLD BREATH below it.
  auto* sliderPlace = slider->object().addComponent<TouchPlace>();
  sliderPlace->shiftPerOverhang = {0.0f, 0.5f};
  sliderPlace->clearance = 84.0f;
  ui.button("PauseButton", game, Rect::at(0.0f, 1.0f, 30, -30, 110, 110), "II", {bind(hud, "Pause")},
            {0.3f, 0.3f, 0.35f});
  ui.button("SettingsButton", game, Rect::at(0.0f, 0.0f, 30, 30, 260, 80), "SETTINGS", {bind(hud, "Settings")},
            {0.3f, 0.3f, 0.35f});
  parts.view = game->addComponent<HudView>();
  parts.view->notice = &notice->object();
  parts.view->crosshair = &crosshair->object();
  // Captions sit on the HUD itself, so the bullet camera's view shows them too.
  auto* captions = hudObject->addComponent<Captions>();
  captions->backdrop =
      ui.image("Caption", hudObject, Rect::at(0.5f, 0.0f, 0, 150, 1000, 70), {0.0f, 0.0f, 0.0f}, "", 0.6f);
  captions->text = ui.text("Line", &captions->backdrop->object(), Rect::fill(), "", 40.0f);
  auto* looks = hudObject->addComponent<HudSettings>();
  // For a left-handed player the fire hand's corner swaps sides, and what sat there with it.
  for (const char* name :
       {"KillsLabel", "Kills", "AmmoLabel", "Ammo", "HoldBreath", "ZoomSlider", "PauseButton", "SettingsButton"})
    looks->mirror(game->child(name));
  for (engine::SceneObject* o : {&fire->object(), &fireLabel->object(), &zoom->object(), &zoomLabel->object()})
    looks->fade(o);

  // Pause menu.
  auto* pause = ui.panel("PausePanel", hudObject, Rect::fill(), kPanel, 0.85f);
  hud->PausePanel = pause;
  ui.text("Title", pause, Rect::at(0.5f, 1.0f, 0, -120, 800, 100), "PAUSED", 80.0f, engine::Text::Align::Center, kGold);
  ui.button("Resume", pause, Rect::at(0.5f, 0.5f, 0, 240, 420, 100), "RESUME", {bind(hud, "Resume")}, kGreen);
  ui.button("Retry", pause, Rect::at(0.5f, 0.5f, 0, 110, 420, 100), "RETRY", {bind(hud, "Retry")});
  ui.button("MainMenu", pause, Rect::at(0.5f, 0.5f, 0, -20, 420, 100), "MAIN MENU", {bind(hud, "MainMenu")});
  // Like WATCH AGAIN, the window's: it keeps the hunt so far as a replay file.
  auto* saveReplay = ui.button("SaveReplay", pause, Rect::at(0.5f, 0.5f, 0, -150, 420, 100), "SAVE REPLAY", {}, kBlue);
  // A finger's pitch apart on a phone: RESUME stays, the others step down from it.
  auto* pauseRows = pause->addComponent<TouchRows>();
  pauseRows->top = 240.0f;
  pauseRows->step = 130.0f;
  for (const char* name : {"Resume", "Retry", "MainMenu"})
    pauseRows->add(pause->child(name), static_cast<int>(pauseRows->widgets.size()));
  pauseRows->add(&saveReplay->object(), 3);
  // At the larger UI sizes on a phone the column and the help below it are taller than the
  // screen: the buttons go across in one row.
  pauseRows->crowdedOver = 150.0f;
  pauseRows->crowdedAcross = true;
  pauseRows->crowdedStart = {-690.0f, 240.0f};
  pauseRows->crowdedStep = 460.0f;
  ui.text("Controls", pause, Rect::at(0.5f, 0.0f, 0, 50, 1800, 260), controlsHelp(engine), 30.0f);

  // In-level settings.
  auto* settings = ui.panel("SensitivityPanel", hudObject, Rect::fill(), kPanel, 0.85f, false);
  hud->SensitivityPanel = settings;
  auto* title = ui.text("Title", settings, Rect::at(0.5f, 1.0f, 0, -80, 800, 100), "SETTINGS", 80.0f,
                        engine::Text::Align::Center, kGold);
  const SettingsPages pages = buildSettingsPages(ui, settings, false);
  crowdsOnTouch(settings, &title->object(), {420.0f, 100.0f}, pages);
  parts.look = engine.createObject("LookSensitivity")->addComponent<LookSensitivity>();
  movesOnTouch(
      &ui.button("OK", settings, Rect::at(0.5f, 0.0f, 0, 40, 380, 100), "OK", {bind(hud, "OK")}, kGreen)->object(),
      pages, 10.0f);

  // Objective panel: the mission waits behind it.
  auto* objective = ui.panel("Objective", hudObject, Rect::at(0.5f, 0.5f, 0, 0, 1000, 640), kPanel, 0.9f);
  gm.Objective = objective;
  ui.text("Title", objective, Rect::at(0.5f, 1.0f, 0, -60, 900, 100), "OBJECTIVE", 70.0f, engine::Text::Align::Center,
          kGold);
  ui.text("LevelName", objective, Rect::at(0.5f, 1.0f, 0, -160, 940, 60), levelName, 38.0f);
  // As on the summary card: the labels are wider than the figures, so the columns meet right of
  // the middle and the pairs sit centred on the panel.
  const float objectiveSplit = 80.0f;
  ui.text("KillLabel", objective, Rect::leftOf(0.5f, 0.5f, objectiveSplit, 60, 400, 60), "Animals to hunt:", 40.0f,
          engine::Text::Align::Right);
  gm.objectiveTxt = ui.text("Kills", objective, Rect::rightOf(0.5f, 0.5f, objectiveSplit + 30, 60, 300, 60), "0", 48.0f,
                            engine::Text::Align::Left);
  ui.text("CashLabel", objective, Rect::leftOf(0.5f, 0.5f, objectiveSplit, -20, 400, 60), "Reward:", 40.0f,
          engine::Text::Align::Right);
  gm.objectiveLvlCashTxt = ui.text("Cash", objective, Rect::rightOf(0.5f, 0.5f, objectiveSplit + 30, -20, 300, 60),
                                   "0 $", 48.0f, engine::Text::Align::Left);
  ui.button("Start", objective, Rect::at(0.5f, 0.0f, 0, 80, 420, 110), "START", {bind(&gm, "GameStart")}, kGreen);

  // End panels: the title (and the loss reason) on top, the summary card in the middle, the
  // controls along the bottom; all hang from the top, below the native banner.
  const Rect endPanel = Rect::at(0.5f, 1.0f, 0, -100, 1560, 930);
  auto* win = ui.panel("MissionCompletePanel", hudObject, endPanel, kPanel, 0.9f, false);
  gm.MissionCompletePanel = win;
  ui.text("Title", win, Rect::at(0.5f, 1.0f, 0, -30, 1000, 100), "MISSION COMPLETE", 72.0f, engine::Text::Align::Center,
          kGold);
  // Each row lays its controls out side by side, centred, whichever of them are up.
  const Rect endControl = Rect::at(0.5f, 0.0f, 0, 40, 360, 100);
  // WATCH AGAIN has no binding: the window that records the hunt answers it, and elsewhere it does nothing.
  auto* winNext = ui.button("Next", win, endControl, "NEXT", {bind(hud, "Next")}, kGreen);
  auto* winRetry = ui.button("Retry", win, endControl, "RETRY", {bind(hud, "Retry")});
  auto* winMenu = ui.button("MainMenu", win, endControl, "MAIN MENU", {bind(hud, "MainMenu")});
  auto* winWatch = ui.button("WatchAgain", win, endControl, "WATCH AGAIN", {}, kBlue);
  win->addComponent<ButtonRow>()->items = {&winNext->object(), &winRetry->object(), &winMenu->object(),
                                           &winWatch->object()};
  // Above the controls: why a watch came back before the hunt's end (the window writes it).
  const Rect watchNote = Rect::at(0.5f, 0.0f, 0, 148, 1500, 52);
  ui.text("WatchNote", win, watchNote, "", 36.0f, engine::Text::Align::Center, kGold);

  auto* lose = ui.panel("GameOverPanel", hudObject, endPanel, kPanel, 0.9f, false);
  gm.GameOverPanel = lose;
  ui.text("Title", lose, Rect::at(0.5f, 1.0f, 0, -30, 1000, 100), "MISSION FAILED", 72.0f, engine::Text::Align::Center,
          kRed);
  gm.reasonTxt = ui.text("Reason", lose, Rect::at(0.5f, 1.0f, 0, -135, 1000, 60), "", 44.0f);
  auto* loseRetry = ui.button("Retry", lose, endControl, "RETRY", {bind(hud, "Retry")});
  auto* loseMenu = ui.button("MainMenu", lose, endControl, "MAIN MENU", {bind(hud, "MainMenu")});
  // Up only after the rifle ran dry.
  auto* upgrade =
      ui.button("UpgradeGun", lose, endControl, "UPGRADE GUN", {bind(hud, "UpgradeGun")}, {0.85f, 0.6f, 0.1f});
  auto* loseWatch = ui.button("WatchAgain", lose, endControl, "WATCH AGAIN", {}, kBlue);
  gm.btnUpgradeGun = &upgrade->object();
  lose->addComponent<ButtonRow>()->items = {&loseRetry->object(), &loseMenu->object(), &upgrade->object(),
                                            &loseWatch->object()};
  ui.text("WatchNote", lose, watchNote, "", 36.0f, engine::Text::Align::Center, kGold);

  auto* summary = ui.panel("SummaryPanel", hudObject, Rect::at(0.5f, 1.0f, 0, -310, 900, 530), kPanel, 0.9f, false);
  gm.SummaryPanel = summary;
  ui.text("Title", summary, Rect::at(0.5f, 1.0f, 0, -25, 800, 70), "SUMMARY", 56.0f, engine::Text::Align::Center,
          kGold);
  const char* labels[] = {"Targets", "Achieved", "Longest shot", "Level cash", "Hunting cash", "Total cash"};
  engine::Text** fields[] = {&gm._Targets,   &gm._Achieved,   &gm._LongestShot,
                             &gm._LevelCash, &gm._KilledCash, &gm._TotalCash};
  // The labels are about twice as wide as the figures: the columns meet right of the middle, so
  // the pair sits centred on the card.
  const float split = 60.0f;
  for (int i = 0; i < 6; ++i) {
    float y = 130.0f - 66.0f * i;
    ui.text(std::string(labels[i]) + "Label", summary, Rect::leftOf(0.5f, 0.5f, split, y, 400, 60), labels[i], 40.0f,
            engine::Text::Align::Right);
    *fields[i] = ui.text(labels[i], summary, Rect::rightOf(0.5f, 0.5f, split + 30, y, 300, 60), "0", 44.0f,
                         engine::Text::Align::Left);
  }

  // The colour-safe palette: wherever the HUD says go in green or stop in red, blue and orange.
  std::vector<engine::Image*> images;
  std::vector<engine::Text*> texts;
  parts.canvas->getComponentsInChildren(images);
  parts.canvas->getComponentsInChildren(texts);
  for (auto [from, to] : {std::pair{kGreen, kSafeBlue}, {kRed, kSafeOrange}}) {
    for (engine::Image* i : images)
      if (i->color == from) looks->tint(i, to);
    for (engine::Text* t : texts)
      if (t->color == from) looks->tint(t, to);
  }
  return parts;
}

void addLookSettings(const HudParts& hud, kit::FPSController* controller) { hud.look->controller = controller; }

}  // namespace wildpath::content
