// "MainMenuLive": the main menu, settings, level selection with its mode cards, the level-objective
// panel of the winter hunt, the gun store and the exit dialog.
#include <string>

#include "audio/sound_fade_manager.h"
#include "content/audio_clips.h"
#include "content/cash_display.h"
#include "content/hide_under.h"
#include "content/level_data.h"
#include "content/level_marks.h"
#include "content/mode_switch.h"
#include "content/next_arrival.h"
#include "content/scenes.h"
#include "content/settings_pages.h"
#include "content/touch_place.h"
#include "content/touch_rows.h"
#include "content/ui_builder.h"
#include "frontend/gun_store_manage.h"
#include "frontend/key_bindings_panel.h"
#include "frontend/level_loading.h"
#include "frontend/menu_controller.h"
#include "frontend/set_level_objetive.h"
#include "frontend/store_notice_label.h"
#include "platform/kit/scene_loader.h"
#include "state/key_bindings.h"
#include "state/settings_panel.h"

namespace wildpath::content {

namespace {
const engine::Vec3 kPanel{0.08f, 0.1f, 0.08f};
const engine::Vec3 kGreen{0.25f, 0.55f, 0.2f};
const engine::Vec3 kGold{1.0f, 0.85f, 0.35f};
const engine::Vec3 kGrey{0.3f, 0.3f, 0.35f};

// Makes a sound source on an object of its own with no parent, so switching a menu panel off
// doesn't switch the sound off with it. The caller can reach that object through the returned
// component, as the music does to add its fade.
engine::AudioSource* source(engine::Engine& e, const std::string& name, engine::ClipRef clip) {
  auto* s = e.createObject(name)->addComponent<engine::AudioSource>();
  s->clip = std::move(clip);
  return s;
}
}  // namespace

// Builds the whole scene in one pass and wires it through plain pointers. A button's handler needs
// its target component to exist already, so components are made before the buttons that bind to
// them; where that can't be, the handler or field is filled in further down. Panels that open
// later are built here too and start inactive.
void buildMainMenu(engine::Engine& engine) {
  // Read before any object is made: a fault in the rifles' file throws here, with nothing half
  // built. The list is used only by the gun store, near the end.
  const std::vector<RifleData> rifles = loadRifles();
  UiBuilder ui(engine);
  engine.renderSettings().skyMaterial.name = "Menu";

  auto* menuObject = engine.createObject("MenuController");
  menuObject->addComponent<engine::AudioSource>();
  auto* menu = menuObject->addComponent<menuController>();
  auto* clickSource = source(engine, "ClickSound", clips::click());
  auto* swipeSource = source(engine, "SwipeSound", clips::swipe());
  auto* music = source(engine, "MainMenuMusic", clips::menuMusic());
  music->loop = true;
  // Starts silent because the fade added below raises it; with a higher value here the music could
  // be heard before its fade in.
  music->volume = 0.0f;
  music->group = engine::AudioGroup::Music;
  auto* fade = music->object().addComponent<SoundFadeManager>();
  fade->FadeIn = true;
  // Up to full in about a second and a half: the menu is heard at once, as loud as a level.
  fade->FadeInSpeed = 2.0f;
  fade->FadeInDelay = 0.05f;
  menu->ClickSound = clickSource;
  menu->SwipeSound = swipeSource;
  menu->MainMenuSound = music;

  auto* canvas = ui.group("Canvas", nullptr, Rect::fill());
  ui.image("Background", canvas, Rect::fill(), {0.2f, 0.3f, 0.18f}, "menu_background");

  // Loading screen of the scene loader.
  auto* loaderObject = engine.createObject("SceneLoader 1");
  // Made early because both HUNT buttons bind to its LoadScene. Its loading screen and progress
  // bar are set in the last lines of this function, once those are built.
  auto* loader = loaderObject->addComponent<kit::SceneLoader>();

  // Main menu.
  auto* main = ui.group("MainMenu", canvas, Rect::fill());
  menu->MainMenu = main;
  ui.text("Title", main, Rect::at(0.5f, 1.0f, 0, -100, 1200, 180), "WILDPATH", 140.0f, engine::Text::Align::Center,
          kGold);
  ui.text("Subtitle", main, Rect::at(0.5f, 1.0f, 0, -290, 1200, 60), "hunt from the back of the pickup", 40.0f);
  // Below the buttons, between RATE US and MORE GAMES: the store's word that the saved progress
  // was set aside.
  ui.text("StoreNotice", main, Rect::at(0.5f, 0.0f, 0, 30, 1100, 190), " ", 30.0f, engine::Text::Align::Center, kGold)
      ->object()
      .addComponent<StoreNoticeLabel>();
  // A child of the canvas and not of the main menu, so it stays on show when the main menu gives
  // way to the level selection. The panels it must not show through are given to HideUnder below.
  auto* cashPanel = ui.panel("CashPanel", canvas, Rect::at(1.0f, 1.0f, -40, -40, 360, 90), kPanel, 0.8f);
  ui.text("Dollar", cashPanel, Rect::rightOf(0.0f, 0.5f, 24, 0, 50, 80), "$", 56.0f, engine::Text::Align::Center,
          kGold);
  menu->CashText =
      ui.text("Cash", cashPanel, Rect::rightOf(0.0f, 0.5f, 84, 0, 256, 80), "0", 56.0f, engine::Text::Align::Left);
  // Only the menu's own Play is bound here. The mode switch doesn't exist yet; its ShowCurrent is
  // appended to this button's handlers once its panels are known.
  auto* play = ui.button("Play", main, Rect::at(0.5f, 0.5f, 0, 60, 520, 130), "PLAY", {bind(menu, "Play")}, kGreen);
  ui.button("Settings", main, Rect::at(0.5f, 0.5f, -280, -110, 420, 100), "SETTINGS", {bind(menu, "Settings")});
  ui.button("Store", main, Rect::at(0.5f, 0.5f, 280, -110, 420, 100), "GUN STORE", {bind(menu, "ShopStore")});
  auto* video = ui.button("VideoAd", main, Rect::at(0.5f, 0.5f, 0, -240, 640, 100), "WATCH A VIDEO: +250 $",
                          {bind(menu, "BtnVideoClick")}, {0.55f, 0.35f, 0.7f});
  menu->BtnVideoad = &video->object();
  ui.button("Rate", main, Rect::at(0.0f, 0.0f, 40, 40, 340, 90), "RATE US", {bind(menu, "RateApp")}, kGrey);
  ui.button("MoreGames", main, Rect::at(1.0f, 0.0f, -40, 40, 340, 90), "MORE GAMES", {bind(menu, "MoreGames")}, kGrey);
  // Where the video button was: the reward's message belongs to the main menu and leaves with it.
  menu->CongoTxt =
      ui.text("CongoTxt", main, Rect::at(0.5f, 0.5f, 0, -240, 1200, 70), "", 52.0f, engine::Text::Align::Center, kGold);
  // SETTINGS and GUN STORE stay; the video's row keeps a finger's pitch below them.
  auto* menuRows = main->addComponent<TouchRows>();
  // These repeat the drawn layout: row 0 is the SETTINGS and GUN STORE line at -110, and row 1 is
  // at -110 - 130 = -240, the y given to the video button and its message. Change one and the
  // other has to follow.
  menuRows->top = -110.0f;
  menuRows->step = 130.0f;
  // The video button and the reward's message are both on row 1, so the message still appears
  // exactly where the button stood after the row has moved.
  menuRows->add(&video->object(), 1);
  menuRows->add(&menu->CongoTxt->object(), 1);
  // PLAY, 170 above them, rises as far as their pitch passes that.
  auto* rise = play->object().addComponent<TouchPlace>();
  // PLAY is placed at 60 and the row below at -110, hence the 170 in liftFrom: 60 - (-110). Moving
  // either button means changing that figure.
  rise->rows = menuRows;
  rise->moves = false;
  rise->liftFrom = 170.0f;

  // Level selection: the mode cards, the ten hunting levels, the winter hunt, the migration.
  auto* selection = ui.group("LevelSelection", canvas, Rect::fill(), false);
  menu->LevelSelection = selection;
  ui.text("Title", selection, Rect::at(0.5f, 1.0f, 0, -80, 1200, 100), "CHOOSE YOUR HUNT", 72.0f,
          engine::Text::Align::Center, kGold);
  auto* modes = engine.createObject("ModeSwitch", selection)->addComponent<ModeSwitch>();
  modes->menu = menu;
  const char* cardTitles[] = {"HUNTING SEASON", "WINTER HUNT", "MIGRATION"};
  const char* cardLines[] = {"Ten levels from the valley to the great wilds", "A free hunt in the snow",
                             "Hunt among a river of five thousand grazers"};
  const engine::Vec3 cardColours[] = {{0.25f, 0.45f, 0.2f}, {0.2f, 0.33f, 0.5f}, {0.5f, 0.34f, 0.15f}};
  const char* cardPictures[] = {"card_hunting", "card_winter", "card_migration"};
  // The card arrays and the mode switch's panels share one index: 0 the season, 1 the winter hunt,
  // 2 the migration. OPEN passes that index to Show, so a new mode needs an entry at the same
  // place in each of them.
  for (int i = 0; i < 3; ++i) {
    auto* card = ui.image("ModeCard" + std::to_string(i), selection, Rect::centered(0.25f, 0.55f, 0, 0, 700, 560),
                          // Deep enough for white text to read on.
                          cardColours[i], cardPictures[i]);
    // The cards lie on the same rectangle, so just the first starts active.
    if (i != 0) card->object().setActive(false);
    ui.text("Title", &card->object(), Rect::at(0.5f, 1.0f, 0, -60, 660, 80), cardTitles[i], 56.0f);
    ui.text("Line", &card->object(), Rect::at(0.5f, 1.0f, 0, -130, 620, 90), cardLines[i], 32.0f);
    ui.button("Open", &card->object(), Rect::at(0.5f, 0.0f, 0, 60, 360, 90), "OPEN", {bind(modes, "Show", i)}, kGreen);
    menu->Modes.push_back(card);
  }
  // The arrows stand 415 from the card's middle: the card reaches 350 and half an arrow is 50,
  // which leaves a gap of 15 on each side.
  auto* previousMode = ui.button("Previous", selection, Rect::centered(0.25f, 0.55f, -415, 0, 100, 110), "<",
                                 {bind(menu, "Previous")}, kGrey);
  auto* nextMode =
      ui.button("Next", selection, Rect::centered(0.25f, 0.55f, 415, 0, 100, 110), ">", {bind(menu, "Next")}, kGrey);
  // At the largest UI size the spots' columns reach across to the arrows: they close in on the card
  // a little, clear of the first column's touch areas.
  for (auto [arrow, way] : {std::pair{previousMode, 0.25f}, std::pair{nextMode, -0.25f}}) {
    auto* in = arrow->object().addComponent<TouchPlace>();
    // The signs point inward: the left arrow moves right and the right arrow moves left, each by a
    // quarter of the overhang. An overhang of 40 brings each 10 nearer to the card.
    in->shiftPerOverhang = {way, 0.0f};
    in->clearance = 118.0f;
  }
  // Two handlers on one press, the menu's listed first and the mode switch's second. The mode
  // switch is given the level marks below, through which the framed level can be started.
  menu->btnProceed = ui.button("Proceed", selection, Rect::centered(0.25f, 0.0f, 0, 140, 400, 100), "PROCEED",
                               {bind(menu, "Proceed"), bind(modes, "Proceed")}, kGreen);
  ui.button("Back", selection, Rect::at(0.0f, 1.0f, 40, -40, 200, 90), "BACK", {bind(menu, "BackToMode")}, kGrey);

  auto* winterPanel =
      ui.panel("WinterHunt", selection, Rect::centered(0.74f, 0.46f, 0, 0, 860, 760), kPanel, 0.85f, false);
  auto* levelsPanel = ui.panel("Levels", selection, Rect::centered(0.74f, 0.46f, 0, 0, 860, 760), kPanel, 0.85f, false);
  auto* migrationPanel =
      ui.panel("Migration", selection, Rect::centered(0.74f, 0.46f, 0, 0, 860, 760), kPanel, 0.85f, false);
  // In the order of the cards, since an index passed to Show stands for a card and its panel
  // alike.
  modes->panels = {levelsPanel, winterPanel, migrationPanel};
  // Not the same order as the list above: here the winter panel comes first, the levels second,
  // and the migration is absent. An index into one list must not be used on the other.
  menu->ModeLevel = {winterPanel, levelsPanel};
  // Play opens the level panel; the panel of the card on show follows, so two never stand together.
  play->onClick.push_back(bind(modes, "ShowCurrent"));

  auto* loading = engine.createObject("LevelLoader", selection);
  auto* levelLoading = loading->addComponent<LevelLoading>();
  levelLoading->ClickSound = clickSource;
  loading->addComponent<engine::AudioSource>();
  ui.text("Title", levelsPanel, Rect::at(0.5f, 1.0f, 0, -60, 800, 70), "HUNTING SEASON", 52.0f);
  for (int i = 0; i < 10; ++i) {
    // Two rows of five, 160 apart across and 200 down. Level 7 has i = 6, so row 1 and column 1: x
    // = -320 + 160 = -160 and y = 120 - 200 = -80.
    int row = i / 5, col = i % 5;
    auto* b = ui.button("Level" + std::to_string(i + 1), levelsPanel,
                        Rect::at(0.5f, 0.5f, -320.0f + 160.0f * col, 120.0f - 200.0f * row, 140, 140),
                        std::to_string(i + 1), {bind(levelLoading, "SelectLevel", i + 1)});
    // Each level starts locked; the level loader's start opens those the player has reached.
    // LevelMarks reads this same flag for the lock and for the frame, so it needs no list of open
    // levels.
    b->interactable = false;
    levelLoading->Levels.push_back(b);
    // LevelMarks::update finds these children by the names "Lock", "Won" and "Next"; a renamed one
    // would no longer be switched. The lock and the check share a corner, which works because the
    // lock shows only while the button can't be pressed and the check only while it can.
    ui.image("Lock", &b->object(), Rect::centered(1.0f, 1.0f, -24, -24, 44, 44), {0.95f, 0.8f, 0.25f}, "lock");
    ui.image("Won", &b->object(), Rect::centered(1.0f, 1.0f, -24, -24, 44, 44), {0.4f, 0.9f, 0.35f}, "check")
        ->object()
        .setActive(false);
    // The level PROCEED starts wears a gold frame.
    ui.image("Next", &b->object(), Rect::fill(), kGold, "highlight")->object().setActive(false);
  }
  auto* marks = levelsPanel->addComponent<LevelMarks>();
  // Copied after the loop has filled the list: LevelMarks takes position i as level i + 1, and a
  // button added to the loader's list later would get no marks.
  marks->buttons = levelLoading->Levels;
  marks->loader = levelLoading;
  modes->marks = marks;

  // The winter hunt: pick one of twelve spots; the panel shows its objective.
  auto* objective = winterPanel->addComponent<SetLevelObjetive>();
  ui.text("Title", winterPanel, Rect::at(0.5f, 1.0f, 0, -60, 800, 70), "WINTER HUNT", 52.0f);
  // A finger's pitch apart on a phone: the columns spread about the middle, the second row down.
  auto* spotRows = winterPanel->addComponent<TouchRows>();
  // The same top and step as the spots are drawn with: the first row at -170, the second at -170 -
  // 120 = -290.
  spotRows->top = -170.0f;
  spotRows->step = 120.0f;
  auto* spotColumns = winterPanel->addComponent<TouchRows>();
  spotColumns->across = true;
  // The point between columns 2 and 3, about which the others spread. It agrees with the drawn
  // places: column 0 is at (0 - 2.5) * 130 = -325 and column 5 at +325.
  spotColumns->still = 2.5f;
  spotColumns->step = 130.0f;
  // Six columns a finger apart are about as wide as the panel: their touch areas may meet.
  spotColumns->gap = 0.0f;
  // Spread wider than the panel (the largest UI size on a small phone), they widen it.
  spotColumns->holdMargin = 20.0f;
  for (int i = 0; i < 12; ++i) {
    // Two rows of six. Spot 8 has i = 7, so row 1 and column 1: x = -325 + 130 = -195, y = -290.
    // The handler gets the index from 0 while the caption counts from 1; the season's buttons pass
    // the level number itself.
    int row = i / 6, col = i % 6;
    auto* spot = ui.button("Spot" + std::to_string(i + 1), winterPanel,
                           Rect::at(0.5f, 1.0f, -325.0f + 130.0f * col, -170.0f - 120.0f * row, 110, 100),
                           std::to_string(i + 1), {bind(objective, "BtnLevelSelection", i)});
    // Each spot belongs to both layouts, one moving it down by its row and the other sideways by
    // its column.
    spotRows->add(&spot->object(), row);
    spotColumns->add(&spot->object(), col);
  }
  objective->ObjTagTxt = ui.text("Objective", winterPanel, Rect::at(0.5f, 0.5f, 0, -40, 800, 60), " ", 40.0f);
  // Three columns at -250, 0 and 250, each 240 wide, so 10 apart. A figure ends at -120 - 30 =
  // -150, exactly where its legend begins at -170 + 20, so the two have to move together.
  objective->totalKillText = ui.text("Kills", winterPanel, Rect::at(0.5f, 0.5f, -250, -120, 240, 60), " ", 40.0f);
  objective->headShotTxt = ui.text("HeadShots", winterPanel, Rect::at(0.5f, 0.5f, 0, -120, 240, 60), " ", 40.0f);
  objective->LevelCashTxt = ui.text("Cash", winterPanel, Rect::at(0.5f, 0.5f, 250, -120, 240, 60), " ", 40.0f);
  // Each figure's name under it.
  ui.text("KillsLegend", winterPanel, Rect::at(0.5f, 0.5f, -250, -170, 240, 40), "kills", 28.0f,
          engine::Text::Align::Center, kGold);
  ui.text("HeadShotsLegend", winterPanel, Rect::at(0.5f, 0.5f, 0, -170, 240, 40), "head shots", 28.0f,
          engine::Text::Align::Center, kGold);
  ui.text("CashLegend", winterPanel, Rect::at(0.5f, 0.5f, 250, -170, 240, 40), "cash", 28.0f,
          engine::Text::Align::Center, kGold);
  // As far down as the spots' second row moves on a phone.
  for (const char* name : {"Objective", "Kills", "HeadShots", "Cash", "KillsLegend", "HeadShotsLegend", "CashLegend"}) {
    // Looked up by the names given above, so renaming one of these texts means changing the list
    // here as well. The negative y moves them down.
    auto* place = winterPanel->child(name)->addComponent<TouchPlace>();
    place->shiftPerOverhang = {0.0f, -1.0f};
    // 8 reference pixels more than the second row's move: raised, the objective's line is taller.
    place->clearance = 104.0f;
  }
  auto* hunt = ui.button("Hunt", winterPanel, Rect::at(0.5f, 0.0f, 0, 70, 400, 100), "HUNT",
                         {bind(loader, "LoadScene", engine::Value("WinterScene"))}, kGreen);
  // And HUNT below them, past the panel's edge a little at the largest UI size: the legends drawn
  // that large stand lower than it.
  auto* lower = hunt->object().addComponent<TouchPlace>();
  lower->shiftPerOverhang = {0.0f, -1.0f};
  // Slightly more clearance than the 104 of the texts above, so for the same touch area HUNT goes
  // down 4 less than they do.
  lower->clearance = 108.0f;

  // The migration: its one hunt's objective, from its data, and HUNT.
  {
    // The braces give this hunt a scope of its own; outside them the name is the winter panel's
    // button. The daylights are a default argument, so this call reads their file as well, and a
    // fault in either file throws out of the menu's building.
    const MigrationData hunt = loadMigration();
    ui.text("Title", migrationPanel, Rect::at(0.5f, 1.0f, 0, -60, 800, 70), "MIGRATION", 52.0f);
    ui.text("Name", migrationPanel, Rect::at(0.5f, 1.0f, 0, -140, 800, 60), hunt.level.name, 40.0f);
    // Whole minutes, the rest cut off: 300 seconds reads "5 min", and so would 330.
    const int minutes = static_cast<int>(hunt.seconds / 60.0f);
    // Each row is a value and its legend. The legend also forms the objects' names, as in
    // "killsValue" and "killsLegend", so no two rows may have the same one.
    const std::string rows[][2] = {{std::to_string(hunt.targets), "kills"},
                                   {std::to_string(minutes) + " min", "clock"},
                                   {std::to_string(hunt.reward) + " $", "cash"}};
    for (int i = 0; i < 3; ++i) {
      const float x = -250.0f + 250.0f * static_cast<float>(i);
      ui.text(rows[i][1] + "Value", migrationPanel, Rect::at(0.5f, 0.5f, x, -40, 240, 60), rows[i][0], 40.0f);
      ui.text(rows[i][1] + "Legend", migrationPanel, Rect::at(0.5f, 0.5f, x, -90, 240, 40), rows[i][1], 28.0f,
              engine::Text::Align::Center, kGold);
    }
    ui.button("Hunt", migrationPanel, Rect::at(0.5f, 0.0f, 0, 70, 400, 100), "HUNT",
              {bind(loader, "LoadScene", engine::Value("MigrationHunt"))}, kGreen);
  }

  // Settings.
  auto* settings = ui.panel("SettingPanel", canvas, Rect::at(0.5f, 0.5f, 0, 0, 1640, 1040), kPanel, 0.9f, false);
  menu->SettingPanel = settings;
  auto* title = ui.text("Title", settings, Rect::at(0.5f, 1.0f, 0, -55, 800, 90), "SETTINGS", 64.0f,
                        engine::Text::Align::Center, kGold);
  SettingsPages pages = buildSettingsPages(ui, settings, true);
  crowdsOnTouch(settings, &title->object(), {330.0f, 90.0f}, pages);
  auto* soundPage = pages.page(SettingsPages::Sound);
  // The menu's handler is listed before the settings panel's Changed. The Music toggle below has
  // the same pair.
  menu->Sound = ui.toggle("Sound", soundPage, SettingsPages::toggle(0), "Sound",
                          {bind(menu, "SoundButton"), bind(pages.panel, "Changed")});
  menu->Music = ui.toggle("Music", soundPage, SettingsPages::toggle(1), "Music",
                          {bind(menu, "MusicButton"), bind(pages.panel, "Changed")});
  // The row numbers match those given to SettingsPages::toggle above; a toggle moved to another
  // row needs both changed.
  pages.onRow(&menu->Sound->object(), 0);
  pages.onRow(&menu->Music->object(), 1);
  movesOnTouch(
      &ui.button("Back", settings, Rect::at(0.5f, 0.0f, 0, 25, 300, 90), "BACK", {bind(menu, "Back")}, kGrey)->object(),
      pages, -10.0f);

  // The keyboard's keys, a panel of their own opened from the Controls page.
  auto* keysPanel = ui.panel("KeysPanel", canvas, Rect::at(0.5f, 0.5f, 0, 0, 1400, 880), kPanel, 0.95f, false);
  auto* keyBindings = keysPanel->addComponent<KeyBindingsPanel>();
  keyBindings->returnTo = settings;
  auto* controlsPage = pages.page(SettingsPages::Controls);
  pages.onRow(&ui.text("KeysLabel", controlsPage, SettingsPages::label(SettingsPages::kKeysRow), "Keyboard", 40.0f,
                       engine::Text::Align::Right)
                   ->object(),
              SettingsPages::kKeysRow);
  pages.onRow(&ui.button("Keys", controlsPage, SettingsPages::button(SettingsPages::kKeysRow), "KEYS",
                         {bind(keyBindings, "Open")})
                   ->object(),
              SettingsPages::kKeysRow);
  ui.text("Title", keysPanel, Rect::at(0.5f, 1.0f, 0, -60, 800, 90), "KEYS", 64.0f, engine::Text::Align::Center, kGold);
  // Two columns of six. Action 7 goes to x = 360 and y = 260 - 90 = 170. There is room for twelve
  // actions: a thirteenth would have i % 6 = 0 in the right column and land on the seventh.
  for (size_t i = 0; i < keyboard::kActions.size(); ++i) {
    const float x = i < 6 ? -340.0f : 360.0f, y = 260.0f - 90.0f * static_cast<float>(i % 6);
    ui.text(std::string(keyboard::kActions[i].name) + "Label", keysPanel, Rect::leftOf(0.5f, 0.5f, x - 10, y, 320, 60),
            keyboard::kActions[i].label, 36.0f, engine::Text::Align::Right);
    // Pushed in the order of the actions, so keys[i] is the button of action i, the same index its
    // Rebind handler passes.
    keyBindings->keys.push_back(ui.button(std::string(keyboard::kActions[i].name) + "Key", keysPanel,
                                          Rect::rightOf(0.5f, 0.5f, x + 10, y, 260, 76), " ",
                                          {bind(keyBindings, "Rebind", static_cast<int>(i))}, kGrey));
  }
  keyBindings->message = ui.text("Message", keysPanel, Rect::at(0.5f, 0.5f, 0, -262, 1300, 60), " ", 36.0f);
  ui.button("Reset", keysPanel, Rect::at(0.5f, 0.0f, -200, 60, 300, 90), "RESET", {bind(keyBindings, "ResetKeys")});
  ui.button("Back", keysPanel, Rect::at(0.5f, 0.0f, 200, 60, 300, 90), "BACK", {bind(keyBindings, "Back")}, kGrey);
  // The cash sits where these panels open; it would show faintly through them.
  auto* cashHidden = canvas->addComponent<HideUnder>();
  cashHidden->hidden = cashPanel;
  // The gun store isn't listed: it fills the canvas and has a cash panel of its own in the same
  // corner.
  cashHidden->panels = {settings, keysPanel};

  // Gun store: the shown rifle on the left between its arrows, its stat bars on the right.
  auto* store = ui.panel("Store", canvas, Rect::fill(), {0.1f, 0.09f, 0.07f}, 0.97f, false);
  menu->Store = store;
  ui.text("Title", store, Rect::at(0.5f, 1.0f, 0, -84, 900, 100), "GUN STORE", 72.0f, engine::Text::Align::Center,
          kGold);
  auto* shop = store->addComponent<GunStore_manage>();
  store->addComponent<engine::AudioSource>();
  shop->BtnClickSound = clickSource;
  shop->GunSwipeSound = swipeSource;
  // The store's own label is written in two forms (a plain number, then "$ " and the number after a
  // purchase) and only when the store acts; the player sees the stored cash, in the menu's form.
  auto* storeCash = ui.panel("CashPanel", store, Rect::at(1.0f, 1.0f, -40, -40, 400, 90), kPanel, 0.8f);
  ui.text("Caption", storeCash, Rect::rightOf(0.0f, 0.5f, 24, 0, 110, 60), "CASH", 30.0f, engine::Text::Align::Left,
          kGold);
  auto* storeCashShown = storeCash->addComponent<CashDisplay>();
  storeCashShown->label =
      ui.text("Cash", storeCash, Rect::rightOf(0.0f, 0.5f, 140, 0, 240, 80), "0", 52.0f, engine::Text::Align::Left);
  storeCashShown->follow = true;
  // The store needs a label to write to, but this one lies on the same rectangle as the figure
  // shown. It is disabled so that two numbers are not drawn over each other.
  shop->totalCashText = ui.text("Written", storeCash, Rect::rightOf(0.0f, 0.5f, 140, 0, 240, 80), "0", 52.0f);
  shop->totalCashText->setEnabled(false);
  // The shared anchor of the rifles, the lock and the arrows, so they move together. The picture
  // reaches 380 to the side and 160 up; the lock, 80 wide at 330, 110, ends at 370 and 150, just
  // inside its corner.
  const engine::Vec2 gunAt{0.35f, 0.55f};
  for (size_t i = 0; i < rifles.size(); ++i) {
    const RifleData& r = rifles[i];
    auto* display =
        ui.group("Gun" + std::to_string(i), store, Rect::centered(gunAt.x, gunAt.y, 0, 0, 800, 520), i == 0);
    // The picture is chosen by the rifle's place in the list and not by its name, so reordering
    // the rifles' file means renumbering the pictures too.
    ui.image("Picture", display, Rect::centered(0.5f, 0.5f, 0, 20, 760, 280), {0.35f, 0.3f, 0.25f},
             "rifle_" + std::to_string(i));
    ui.text("Name", display, Rect::centered(0.5f, 1.0f, 0, -40, 760, 70), r.name, 52.0f);
    auto* badge = ui.image("PriceBadge", display, Rect::centered(0.5f, 0.0f, 0, 50, 320, 80), kGold, "price_badge");
    auto* price = ui.text("Price", &badge->object(), Rect::fill(), std::to_string(r.price), 44.0f,
                          engine::Text::Align::Center, {0.1f, 0.1f, 0.1f});
    // Rifle 0 is owned from the first opening on: its price never shows.
    if (i == 0) {
      badge->object().setActive(false);
      price->setEnabled(false);
    }
    // Rifle 0 is pushed like the rest, with its hidden badge and price, so that entry i of each of
    // these lists is rifle i. The bars are already 0..1, the range of the sliders below.
    shop->gunSwipe.push_back(display);
    shop->arr_GunPrice.push_back(price);
    shop->arr_gunPriceImages.push_back(&badge->object());
    shop->arr_power.push_back(r.power);
    shop->arr_magzine_size.push_back(r.magazineBar);
    shop->arr_fire_rate.push_back(r.fireRateBar);
    shop->arr_stability.push_back(r.stability);
  }
  const char* bars[] = {"Power", "Magazine", "Fire rate", "Stability"};
  // Addresses of the shop's slider fields, so the loop can fill them in through the array. The
  // order must match the captions above, or a bar would stand beside the wrong name.
  engine::Slider** sliders[] = {&shop->Sl_Power, &shop->Sl_MagzineSize, &shop->Sl_FireRate, &shop->Sl_Stability};
  for (int i = 0; i < 4; ++i) {
    float y = 150.0f - 90.0f * i;
    ui.text(std::string(bars[i]) + "Label", store, Rect::leftOf(0.8f, 0.55f, -30, y, 260, 50), bars[i], 36.0f,
            engine::Text::Align::Right);
    *sliders[i] = ui.slider(bars[i], store, Rect::rightOf(0.8f, 0.55f, 0, y, 300, 36), 0.0f, 1.0f, 0.0f, {});
    (*sliders[i])->interactable = false;
  }
  // On the picture's top right corner, below the rifle's name.
  shop->GunLockImage =
      &ui.image("Lock", store, Rect::centered(gunAt.x, gunAt.y, 330, 110, 80, 80), {0.9f, 0.8f, 0.2f}, "lock")
           ->object();
  // BUY, EQUIP and EQUIPPED share one rectangle, so whichever is on show stands in the same place.
  // The shop is given their objects and not the buttons.
  shop->buy_button = &ui.button("Buy", store, Rect::at(0.5f, 0.0f, 0, 120, 380, 110), "BUY",
                                {bind(shop, "BtnController", engine::Value("Buy"))}, kGreen)
                          ->object();
  // The handler receives the word "Equipe", spelled differently from the caption and the object's
  // name. It tells the shop's buttons apart, so a change of caption must leave it alone.
  shop->equipe_button = &ui.button("Equip", store, Rect::at(0.5f, 0.0f, 0, 120, 380, 110), "EQUIP",
                                   {bind(shop, "BtnController", engine::Value("Equipe"))}, kGreen)
                             ->object();
  auto* equipped = ui.button("Equipped", store, Rect::at(0.5f, 0.0f, 0, 120, 380, 110), "EQUIPPED", {}, kGrey);
  equipped->interactable = false;
  shop->equiped_button = &equipped->object();
  shop->next_button = &ui.button("Next", store, Rect::centered(gunAt.x, gunAt.y, 475, 20, 100, 110), ">",
                                 {bind(shop, "BtnController", engine::Value("Next"))}, kGrey)
                           ->object();
  shop->prev_button = &ui.button("Previous", store, Rect::centered(gunAt.x, gunAt.y, -475, 20, 100, 110), "<",
                                 {bind(shop, "BtnController", engine::Value("Previous"))}, kGrey)
                           ->object();
  // Two offers side by side with the same handler: the first ends at 40 + 300 = 340 and the second
  // starts at 360.
  shop->BtnVideoad =
      &ui.button("VideoOffer", store, Rect::at(0.0f, 0.0f, 40, 40, 300, 90), "+250 $", {bind(shop, "BtnVideoClick")})
           ->object();
  shop->BtnVideoadTwo = &ui.button("VideoOfferTwo", store, Rect::at(0.0f, 0.0f, 360, 40, 300, 90), "+250 $",
                                   {bind(shop, "BtnVideoClick")})
                             ->object();
  shop->CongoTxt =
      ui.text("CongoTxt", store, Rect::at(0.5f, 0.0f, 0, 260, 1000, 60), "", 44.0f, engine::Text::Align::Center, kGold);
  // Unlike the store's display, this one isn't set to follow. The store's BACK calls its Show
  // after the menu's own Back, so the menu's figure is brought up to date on leaving the store.
  auto* cashShown = cashPanel->addComponent<CashDisplay>();
  cashShown->label = menu->CashText;
  ui.button("Back", store, Rect::at(0.0f, 1.0f, 40, -40, 200, 90), "BACK",
            {bind(menu, "Back"), bind(cashShown, "Show")}, kGrey);
  // The dialog and the inDialog call of each child must be given the same size, so one constant
  // serves them all. The other dialogs do likewise.
  const engine::Vec2 confirmSize{800, 420};
  auto* confirm = ui.dialog("ConfirmBuy", store, confirmSize);
  ui.text("Question", confirm, UiBuilder::inDialog(Rect::at(0.5f, 1.0f, 0, -80, 700, 70), confirmSize),
          "Buy this rifle for", 48.0f);
  shop->confirmationText =
      ui.text("Price", confirm, UiBuilder::inDialog(Rect::at(0.5f, 0.5f, 0, 20, 700, 70), confirmSize), "", 56.0f,
              engine::Text::Align::Center, kGold);
  ui.button("Yes", confirm, UiBuilder::inDialog(Rect::at(0.5f, 0.0f, -170, 50, 280, 100), confirmSize), "YES",
            {bind(shop, "YNButton", engine::Value("Yes"))}, kGreen);
  ui.button("No", confirm, UiBuilder::inDialog(Rect::at(0.5f, 0.0f, 170, 50, 280, 100), confirmSize), "NO",
            {bind(shop, "YNButton", engine::Value("No"))}, kGrey);
  shop->ConfirmBuy = confirm;
  const engine::Vec2 necSize{800, 380};
  auto* nec = ui.dialog("NECMessage", store, necSize);
  ui.text("Message", nec, UiBuilder::inDialog(Rect::at(0.5f, 0.5f, 0, 60, 700, 140), necSize),
          "Not enough cash.\nHunt some more!", 48.0f);
  ui.button("OK", nec, UiBuilder::inDialog(Rect::at(0.5f, 0.0f, 0, 50, 280, 100), necSize), "OK",
            {bind(shop, "OKButton")}, kGreen);
  shop->NECMessage = nec;

  // Exit dialog (the back key opens it).
  const engine::Vec2 exitSize{1000, 560};
  auto* exitMenu = ui.dialog("ExitMenu", canvas, exitSize);
  menu->ExitMenu = exitMenu;
  // Spares each child below from repeating the size. It holds exitSize by reference, which is
  // enough because it is used only within this function.
  auto inExit = [&](Rect r) { return UiBuilder::inDialog(r, exitSize); };
  ui.text("Question", exitMenu, inExit(Rect::at(0.5f, 1.0f, 0, -60, 900, 80)), "Leave the hunt?", 60.0f);
  // The exit dialog's four buttons share one handler and are told apart only by the word passed,
  // which is also the object's name.
  ui.button("EYes", exitMenu, inExit(Rect::at(0.5f, 0.5f, -180, 60, 300, 100)), "YES",
            {bind(menu, "BtnExitYesNo", engine::Value("EYes"))}, kGreen);
  ui.button("ENo", exitMenu, inExit(Rect::at(0.5f, 0.5f, 180, 60, 300, 100)), "NO",
            {bind(menu, "BtnExitYesNo", engine::Value("ENo"))}, kGrey);
  ui.text("Try", exitMenu, inExit(Rect::at(0.5f, 0.0f, 0, 170, 900, 50)), "Try our other games", 34.0f,
          engine::Text::Align::Center, kGold);
  ui.button("LinkOne", exitMenu, inExit(Rect::at(0.5f, 0.0f, -235, 50, 440, 90)), "DEEP SEA ANGLER",
            {bind(menu, "BtnExitYesNo", engine::Value("LinkOne"))}, {0.2f, 0.4f, 0.6f});
  ui.button("LinkTwo", exitMenu, inExit(Rect::at(0.5f, 0.0f, 235, 50, 440, 90)), "RALLY RIDGE",
            {bind(menu, "BtnExitYesNo", engine::Value("LinkTwo"))}, {0.6f, 0.35f, 0.2f});

  // After a level's Next: every menu panel is closed; offer the level buttons or the main menu.
  auto* arrival = engine.createObject("NextArrival")->addComponent<NextArrival>();
  const engine::Vec2 nextSize{900, 460};
  auto* next = ui.dialog("NextHunt", canvas, nextSize);
  arrival->panel = next;
  ui.text("Title", next, UiBuilder::inDialog(Rect::at(0.5f, 1.0f, 0, -60, 800, 80), nextSize),
          "READY FOR THE NEXT HUNT?", 52.0f, engine::Text::Align::Center, kGold);
  // Close is listed first, so the dialog is put away before the level selection opens; the other
  // two are PLAY's handlers in PLAY's order.
  auto* choose =
      ui.button("ChooseLevel", next, UiBuilder::inDialog(Rect::at(0.5f, 0.5f, 0, 10, 460, 100), nextSize),
                "CHOOSE LEVEL", {bind(arrival, "Close"), bind(menu, "Play"), bind(modes, "ShowCurrent")}, kGreen);
  auto* leave = ui.button("MainMenu", next, UiBuilder::inDialog(Rect::at(0.5f, 0.0f, 0, 50, 460, 100), nextSize),
                          "MAIN MENU", {bind(arrival, "Close"), bind(menu, "BackToMode")}, kGrey);
  // 140 apart: where a finger's touch area passes that less a gap, the two part half of it each.
  for (auto [button, way] : {std::pair{choose, 0.5f}, std::pair{leave, -0.5f}}) {
    auto* apart = button->object().addComponent<TouchPlace>();
    // The upper button moves up and the lower one down, each by half the overhang. With an
    // overhang of 20 each moves 10, and the 140 between their middles becomes 160.
    apart->shiftPerOverhang = {0.0f, way};
    apart->clearance = 132.0f;
  }

  // Opaque and as large as the canvas, so nothing of the menu shows through while a scene loads.
  auto* screen = ui.panel("LoadingScreen", canvas, Rect::fill(), {0.05f, 0.07f, 0.05f}, 1.0f, false);
  ui.text("Loading", screen, Rect::at(0.5f, 0.5f, 0, 80, 900, 100), "LOADING...", 72.0f, engine::Text::Align::Center,
          kGold);
  // Completes the loader made at the top of this function, which the HUNT buttons already point
  // to.
  loader->loadingScreen = screen;
  loader->progressBar = ui.slider("Progress", screen, Rect::at(0.5f, 0.5f, 0, -40, 900, 40), 0.0f, 1.0f, 0.0f, {});
  // The slider serves only as a progress bar, so the player must not be able to drag it.
  loader->progressBar->interactable = false;
}

}  // namespace wildpath::content
