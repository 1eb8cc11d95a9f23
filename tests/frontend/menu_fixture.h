// A small menu scene built in code: the main menu with its panels, toggles and mode cards, the gun
// store panel, the level buttons and the scene loader, loaded the way the game loads
// "MainMenuLive".
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/gun_store_manage.h"
#include "frontend/level_loading.h"
#include "frontend/menu_controller.h"
#include "mission/ui_controller.h"
#include "platform/engine/script.h"
#include "platform/kit/scene_loader.h"

namespace wptest {

// Creates a child object carrying a text component and returns that component, so callers can
// assign it to a controller field and keep it for checks in one expression.
inline engine::Text* addText(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                             std::string text = "") {
  auto* t = e.createObject(name, parent)->addComponent<engine::Text>();
  t->text = std::move(text);
  return t;
}

// The source made here mainly supplies a clip. One-shots are counted on the controller's own
// source, such as menuOwn or levelsOwn, where lastOneShot() gives this clip's name.
inline engine::AudioSource* addClipSource(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                                          const std::string& clip) {
  auto* s = e.createObject(name, parent)->addComponent<engine::AudioSource>();
  s->clip = engine::makeClip(clip);
  return s;
}

/// The gun store panel with one rifle per price label text.
struct StoreParts {
  engine::SceneObject* panel = nullptr;
  wildpath::GunStore_manage* store = nullptr;
  engine::AudioSource* own = nullptr;
  // displays, prices and badges run in parallel: the same index means the same gun in all three
  // and in the store's stat lists.
  std::vector<engine::SceneObject*> displays;
  std::vector<engine::Text*> prices;
  std::vector<engine::SceneObject*> badges;
  engine::SceneObject *buy = nullptr, *equip = nullptr, *equipped = nullptr, *nec = nullptr, *confirm = nullptr,
                      *lock = nullptr, *next = nullptr, *prev = nullptr, *video = nullptr, *videoTwo = nullptr;
  engine::Slider* power = nullptr;
  engine::Text *cash = nullptr, *congo = nullptr, *confirmText = nullptr;
};

// Builds the panel and wires each part twice, into the store component and into the returned
// StoreParts. The number of prices decides the number of guns.
inline StoreParts buildStore(engine::Engine& e, engine::SceneObject* parent, const std::vector<std::string>& prices,
                             bool active) {
  StoreParts p;
  p.panel = e.createObject("Store", parent);
  // Set before the components are added, so a store built with active false stays asleep until
  // something shows the panel.
  p.panel->setActive(active);
  p.own = p.panel->addComponent<engine::AudioSource>();
  auto* store = p.panel->addComponent<wildpath::GunStore_manage>();
  p.store = store;
  auto obj = [&](const char* name) { return e.createObject(name, p.panel); };
  for (size_t i = 0; i < prices.size(); ++i) {
    const std::string n = std::to_string(i);
    p.displays.push_back(obj(("Gun" + n).c_str()));
    p.prices.push_back(addText(e, "Price" + n, p.panel, prices[i]));
    p.badges.push_back(obj(("Badge" + n).c_str()));
    // Power rises by gun, 10, 20, 30, so a test can tell guns apart by it; the other three stats
    // are the same for each gun.
    store->arr_power.push_back(10.0f * static_cast<float>(i + 1));
    store->arr_magzine_size.push_back(5.0f);
    store->arr_fire_rate.push_back(1.0f);
    store->arr_stability.push_back(0.5f);
  }
  // The lists are handed over only after the loop has filled them.
  store->gunSwipe = p.displays;
  store->arr_GunPrice = p.prices;
  store->arr_gunPriceImages = p.badges;
  store->buy_button = p.buy = obj("Buy");
  store->equipe_button = p.equip = obj("Equip");
  store->equiped_button = p.equipped = obj("Equipped");
  store->NECMessage = p.nec = obj("NotEnoughCash");
  store->ConfirmBuy = p.confirm = obj("ConfirmBuy");
  store->GunLockImage = p.lock = obj("Lock");
  store->next_button = p.next = obj("NextGun");
  store->prev_button = p.prev = obj("PrevGun");
  store->BtnVideoad = p.video = obj("StoreVideo");
  store->BtnVideoadTwo = p.videoTwo = obj("StoreVideoTwo");
  // The two message panels start hidden. The buttons keep the state they were created with, and
  // the store's own logic decides which are shown.
  p.nec->setActive(false);
  p.confirm->setActive(false);
  store->Sl_Power = p.power = obj("Power")->addComponent<engine::Slider>();
  // Puts the gun stats on a scale of 100, so the first gun's power of 10 is a tenth of the bar.
  p.power->maxValue = 100.0f;
  store->totalCashText = p.cash = addText(e, "StoreCash", p.panel);
  store->CongoTxt = p.congo = addText(e, "StoreCongo", p.panel);
  store->confirmationText = p.confirmText = addText(e, "ConfirmText", p.panel);
  store->BtnClickSound = addClipSource(e, "StoreClick", p.panel, "click");
  store->GunSwipeSound = addClipSource(e, "StoreSwipe", p.panel, "swipe");
  return p;
}

/// The whole menu scene; every reference is kept for the tests.
struct MenuScene {
  // These pointers belong to the scene built last. Loading the menu again replaces them, so a test
  // must not keep copies across a load.
  wildpath::menuController* menu = nullptr;
  engine::AudioSource* menuOwn = nullptr;
  engine::SceneObject *mainMenu = nullptr, *levelSelection = nullptr, *settings = nullptr, *videoButton = nullptr,
                      *exitMenu = nullptr, *modeLevel1 = nullptr;
  std::vector<engine::SceneObject*> cards;
  engine::Button* proceed = nullptr;
  engine::Text *cash = nullptr, *congo = nullptr;
  engine::Toggle *sound = nullptr, *music = nullptr;
  engine::AudioSource* menuMusic = nullptr;
  StoreParts store;
  wildpath::LevelLoading* levels = nullptr;
  engine::AudioSource* levelsOwn = nullptr;
  std::vector<engine::Button*> levelButtons;
  // From here to withLoader, the values are inputs that build() reads. A test has to change them
  // before load(); later changes have no effect on the scene already built.
  std::vector<std::string> storePrices{"0", "500", "1500"};
  int modeCards = 3;
  int buttons = 10;
  /// A level button the scene itself makes pressable (-1: none).
  int scenePressable = -1;
  bool withLoader = true;

  // Creates the objects and fills the fields without running any start, so the components find
  // complete references once load() calls runStarts().
  void build(engine::Engine& e) {
    auto* canvas = e.createObject("Canvas");
    auto* menuObject = e.createObject("MenuController");
    menuOwn = menuObject->addComponent<engine::AudioSource>();
    menu = menuObject->addComponent<wildpath::menuController>();
    // The chained assignment gives the controller and the fixture the same object; the pattern
    // repeats below.
    menu->MainMenu = mainMenu = e.createObject("MainMenu", canvas);
    menu->LevelSelection = levelSelection = e.createObject("LevelSelection", canvas);
    menu->SettingPanel = settings = e.createObject("SettingPanel", canvas);
    settings->setActive(false);
    store = buildStore(e, canvas, storePrices, false);
    menu->Store = store.panel;
    menu->BtnVideoad = videoButton = e.createObject("BtnVideoad", mainMenu);
    // A test may load the scene several times. Without this, cards of the previous scene would
    // stay at the front and shift the indexes.
    cards.clear();
    for (int i = 0; i < modeCards; ++i) {
      auto* card = e.createObject("Mode" + std::to_string(i), levelSelection);
      // Only card 0 is shown, in line with the ModeIndex of 0 that the menu starts with.
      card->setActive(i == 0);
      menu->Modes.push_back(card->addComponent<engine::Image>());
      cards.push_back(card);
    }
    // Index 1 is also kept in modeLevel1 and hidden below, so that a test can see Play show it.
    menu->ModeLevel = {e.createObject("ModeLevel0", levelSelection),
                       modeLevel1 = e.createObject("ModeLevel1", levelSelection)};
    modeLevel1->setActive(false);
    menu->ExitMenu = exitMenu = e.createObject("ExitMenu", canvas);
    menu->btnProceed = proceed = e.createObject("Proceed", levelSelection)->addComponent<engine::Button>();
    // The text "0000" is none of the amounts the tests expect, so a match proves that the menu
    // wrote the label.
    menu->CashText = cash = addText(e, "CashText", mainMenu, "0000");
    menu->CongoTxt = congo = addText(e, "CongoTxt", mainMenu);
    menu->Sound = sound = e.createObject("SoundToggle", settings)->addComponent<engine::Toggle>();
    // The handler is bound by name, as scene data does, so flip() goes through the same lookup as
    // a real toggle.
    sound->onValueChanged.push_back({menu, "SoundButton", {}});
    menu->Music = music = e.createObject("MusicToggle", settings)->addComponent<engine::Toggle>();
    music->onValueChanged.push_back({menu, "MusicButton", {}});
    menu->ClickSound = addClipSource(e, "ClickSound", menuObject, "click");
    menu->SwipeSound = addClipSource(e, "SwipeSound", menuObject, "swipe");
    menu->MainMenuSound = menuMusic = addClipSource(e, "MainMenuSound", menuObject, "menu music");
    menuMusic->loop = true;

    // Left out when withLoader is false, to test a level launch with nothing to carry out the
    // scene change.
    if (withLoader) e.createObject("SceneLoader 1")->addComponent<kit::SceneLoader>();
    auto* buttonsObject = e.createObject("LevelButtons");
    levelsOwn = buttonsObject->addComponent<engine::AudioSource>();
    levels = buttonsObject->addComponent<wildpath::LevelLoading>();
    levels->ClickSound = addClipSource(e, "LevelClick", buttonsObject, "click");
    levelButtons.clear();
    for (int i = 0; i < buttons; ++i) {
      auto* b = e.createObject("Level" + std::to_string(i + 1), buttonsObject)->addComponent<engine::Button>();
      // With scenePressable at -1 no index matches, so each button starts locked and only the
      // unlock logic can open it.
      b->interactable = i == scenePressable;
      // The argument is the level number, counted from 1, while levelButtons counts from 0: index
      // 2 launches level 3.
      b->onClick.push_back({levels, "SelectLevel", engine::Value(i + 1)});
      levelButtons.push_back(b);
    }
    levels->Levels = levelButtons;
  }
};

// Each test gets its own engine and MenuScene. SetUp() only registers the scenes, which leaves a
// test free to set preferences and scene options before it calls load().
class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opened links are collected in a list instead of reaching a browser.
    e.setLinkOpener([this](std::string_view url) { links.emplace_back(url); });
    // The builder runs at each load and reads the scene member at that moment, so options changed
    // after SetUp() still count.
    e.scenes().add("MainMenuLive", 1, [this](engine::Engine& en) { scene.build(en); });
    e.scenes().alias("Main", "MainMenuLive");
    e.scenes().add("GamePlayAnimals", 2, [this](engine::Engine& en) {
      // Read while the gameplay scene is being created, which shows whether the level number was
      // stored before the load.
      levelSeenByGameplay = en.prefs().getInt("Level Number");
      en.createObject("Gameplay");
    });
  }
  /// Load the menu scene as the driver's `load` does: creation, then every start.
  void load() {
    // A failed ASSERT leaves only load(), not the calling test; the test goes on without the
    // starts having run.
    ASSERT_TRUE(e.loadSceneNow("MainMenuLive"));
    e.runStarts();
  }
  void run(float seconds) {
    // Rounded, not cut off, so a small float error cannot lose a frame: 0.1 s gives 6 frames and
    // 1.9 s gives 114.
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) e.step(1.0f / 60.0f);
  }
  // A key that was never stored reads as 0, so this cannot tell a missing value from a stored
  // zero.
  int pref(const std::string& key) { return e.prefs().getInt(key); }
  // Compares whole lines, at any place in the log.
  bool logged(const std::string& line) {
    for (const auto& l : e.log().lines())
      if (l == line) return true;
    return false;
  }

  engine::Engine e;
  MenuScene scene;
  std::vector<std::string> links;
  // Stays -1 until the gameplay scene is built, so it differs from a level number that was read as
  // 0.
  int levelSeenByGameplay = -1;
};

}  // namespace wptest
