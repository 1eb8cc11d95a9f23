// What the UI list draws: the game's own menu and HUD through the presenter, and small screens
// built for the text's layout and the controls' looks.
#include <gtest/gtest.h>

#include <string>

#include "content/catalog.h"
#include "controls/fps_input_controller.h"
#include "mission/game_manager.h"
#include "platform/engine/script.h"
#include "presentation/presenter.h"
#include "presentation/ui_items.h"
#include "presentation/ui_pointer.h"
#include "state/prefs_keys.h"

namespace wildpath {
namespace {

using presentation::TextAlign;
using presentation::UiControl;
using presentation::UiItem;
using presentation::UiList;

// Every glyph half as wide as the pixel size: widths are easy to reckon.
presentation::TextMetrics evenMetrics() {
  presentation::TextMetrics m;
  m.advance.assign(presentation::TextMetrics::kCount, 0.5f);
  // Ascent and descent add up to 1, so a line of text is exactly as tall as its size: at 40
  // pixels, 32 above the baseline and 8 below it. The expected baselines further down are worked
  // out from this.
  m.ascent = 0.8f;
  m.descent = 0.2f;
  return m;
}

// Looks a widget up by its object's id. Null comes back both when there is no such object and when
// the object has no item in the list, so a mistyped path looks the same as a widget that is not
// drawn. The result points into the list and goes stale when that list is built again.
const UiItem* itemOf(const UiList& list, const engine::SceneObject* o) {
  for (const UiItem& item : list.items)
    if (o && item.widget == o->id()) return &item;
  return nullptr;
}

// Runs the game's real scenes without a window. A test calls load(), then ui() to build a list,
// then item() to look in it. After anything that changes the screen, ui() has to be called again
// before item() can show it.
class GameUi : public ::testing::Test {
 protected:
  void SetUp() override {
    content::registerGame(engine);
    presenter.setTextMetrics(evenMetrics());
  }
  // A failed ASSERT here leaves only this helper, not the test that called it. The starts are run
  // by hand and followed by one frame, so that the scene has begun before a list is built.
  void load(const char* scene) {
    ASSERT_TRUE(engine.loadSceneNow(scene));
    engine.runStarts();
    engine.step(dt);
  }
  const UiList& ui(int w = 1280, int h = 720) { return presenter.build(engine, w, h, dt).ui; }
  // Reads the list the presenter built last and builds nothing itself.
  const UiItem* item(const std::string& path) { return itemOf(presenter.list().ui, engine.findPath(path)); }

  const float dt = 1.0f / 60.0f;
  engine::Engine engine;
  presentation::Presenter presenter;
};

TEST_F(GameUi, TheMenuDrawsItsButtonsWithTheirLabelsAndLeavesTheClosedStoreOut) {
  load("MainMenuLive");
  ui();
  // Only the first entry spells out std::pair; it fixes the element type, and the bare braces
  // after it are converted to that.
  for (auto [path, label] : {std::pair{"Canvas/MainMenu/Play", "PLAY"},
                             {"Canvas/MainMenu/Settings", "SETTINGS"},
                             {"Canvas/MainMenu/Store", "GUN STORE"}}) {
    SCOPED_TRACE(path);
    const UiItem* button = item(path);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->control, UiControl::Button);
    EXPECT_TRUE(button->image && button->usable && !button->dimmed);
    const UiItem* text = item(std::string(path) + "/Text");
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->text.has_value());
    ASSERT_EQ(text->text->lines.size(), 1u);
    EXPECT_EQ(text->text->lines[0].text, label);
    // The label is drawn inside its button, after it (on top).
    const glm::vec2 at = text->text->lines[0].baseline;
    EXPECT_TRUE(button->rect.contains(at));
    // Both pointers lead into the same items array, so the higher address is the later item.
    EXPECT_GT(text, button);
  }
  EXPECT_EQ(item("Canvas/Store"), nullptr) << "a hidden panel is not drawn";
  // Opened, the store's panel covers the menu: drawn after it.
  engine.findPath("Canvas/MainMenu/Store")->getComponent<engine::Button>()->click();
  engine.step(dt);
  // The button and label pointers taken above belong to the previous build; from here on widgets
  // are looked up afresh.
  ui();
  const UiItem* store = item("Canvas/Store");
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->image);
  // The inner parentheses keep the commas between the braces from being read as further macro
  // arguments.
  EXPECT_EQ(store->rect, (presentation::UiRect{{0, 0}, {1280, 720}}));
}

// What is drawn is what is pressed: a press at the middle of PLAY as drawn holds PLAY down, and
// the next list draws it pressed.
TEST_F(GameUi, APressOnAButtonAsDrawnHoldsThatButton) {
  load("MainMenuLive");
  const UiItem* play = itemOf(ui(), engine.findPath("Canvas/MainMenu/Play"));
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(play->pressed);
  presentation::UiPointer pointer;
  // Copied by value, because play points into a list that the next ui() replaces.
  const glm::vec2 middle = play->rect.center();
  // The press goes through the presenter's own layout, not one computed for the test. No Up
  // follows, so the button is still held when the next list is built.
  ASSERT_TRUE(pointer.handle({presentation::UiPress::Kind::Down, middle, 0}, presenter.uiLayout()));
  ui();
  ASSERT_NE(item("Canvas/MainMenu/Play"), nullptr);
  EXPECT_TRUE(item("Canvas/MainMenu/Play")->pressed);
}

TEST_F(GameUi, FireAndZoomAreDrawnOverTheirTouchAreasOnEveryScreen) {
  engine.prefs().setInt(keys::LevelNumber, 1);
  load("GamePlayAnimals");
  engine.find("GameManager")->getComponent<gameManager>()->GameStart();
  auto* controls = engine.find("Player")->getComponent<FPSInputController>();
  // One 16:9 window, two at 20:9 of different sizes, and one upright.
  for (auto [w, h] : {std::pair{1280, 720}, {800, 360}, {2400, 1080}, {1080, 2400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // The input learns the size first and a frame runs with it before the list is built at the
    // same size. Otherwise the touch areas and the drawn buttons could belong to different
    // screens.
    engine.input().setScreenSize(w, h);
    engine.step(dt);
    ui(w, h);
    for (auto [name, area] : {std::pair{"FireButton", &controls->touchShoot}, {"ZoomButton", &controls->touchZoom}}) {
      const UiItem* drawn = item(std::string("Canvas/HUD/GameUI/") + name);
      ASSERT_NE(drawn, nullptr) << name;
      // An area is kept as a corner and a size while an item has two corners, so the far edges are
      // compared with x plus width and y plus height. A thousandth of a pixel is allowed for
      // rounding.
      EXPECT_NEAR(drawn->rect.min.x, area->x(), 1e-3f) << name;
      EXPECT_NEAR(drawn->rect.min.y, area->y(), 1e-3f) << name;
      EXPECT_NEAR(drawn->rect.max.x, area->x() + area->width(), 1e-3f) << name;
      EXPECT_NEAR(drawn->rect.max.y, area->y() + area->height(), 1e-3f) << name;
    }
  }
}

// Small screens built for one look each, on the reference 1920 x 1080 window (one pixel a
// reference pixel).
class Widgets : public ::testing::Test {
 protected:
  // No anchor or pivot is set, and the tests count on the defaults being the centre: offset {0, 0}
  // with size {400, 200} spans x 760 to 1160. A positive y offset moves the widget up.
  engine::SceneObject* widget(const char* name, engine::Vec2 offset, engine::Vec2 size,
                              engine::SceneObject* parent = nullptr) {
    auto* o = e.createObject(name, parent);
    auto* l = o->addComponent<engine::RectLayout>();
    l->offset = offset;
    l->size = size;
    return o;
  }
  engine::Text* text(engine::SceneObject* o, const char* words, float size = 40.0f) {
    auto* t = o->addComponent<engine::Text>();
    t->text = words;
    t->fontSize = size;
    return t;
  }
  // Recomputes the layout and refills the same list on each call, so a change to a widget or to
  // the metrics shows in the next call. References to items from an earlier call must not be used
  // after it.
  const UiList& list() {
    layout.compute(e, 1920, 1080);
    presentation::listUi(layout, metrics, out);
    return out;
  }

  engine::Engine e;
  presentation::TextMetrics metrics = evenMetrics();
  presentation::UiLayout layout;
  UiList out;
};

TEST_F(Widgets, TextIsWrappedToItsBoxAndAlignedWithItsBaselinesLaidOut) {
  // A box 400 wide and 200 high at the screen's centre: x from 760 to 1160, y from 440 to 640.
  auto* left = text(widget("Left", {0, 0}, {400, 200}), "ONE TWO THREE", 40.0f);
  left->align = engine::Text::Align::Left;
  const UiItem& item = list().items.at(0);
  ASSERT_TRUE(item.text.has_value());
  const presentation::UiText& t = *item.text;
  // 20 pixels a glyph: "ONE TWO" is 140 wide, "ONE TWO THREE" 260, so all fits on one line...
  ASSERT_EQ(t.lines.size(), 1u);
  EXPECT_FLOAT_EQ(t.size, 40.0f);
  EXPECT_FLOAT_EQ(t.lines[0].baseline.x, 760.0f);
  // ...centred vertically: the line's top (ascent 32 above the baseline) and bottom (descent 8)
  // sit evenly in the box.
  EXPECT_FLOAT_EQ(t.lines[0].baseline.y, 540.0f + 20.0f - 32.0f);
  EXPECT_EQ(t.clip, item.rect);
  EXPECT_EQ(t.align, TextAlign::Left);

  // In a narrow box the words wrap, each line right-aligned on its own width.
  auto* right = text(widget("Right", {0, -300}, {200, 200}), "ONE TWO THREE", 40.0f);
  // The box spans x 860 to 1060. All three words need 260 pixels and have 200, so the line breaks
  // after "ONE TWO". A baseline's x is the left end of its line, hence 1060 less 140 and 1060 less
  // 100.
  right->align = engine::Text::Align::Right;
  const UiItem& wrapped = list().items.at(1);
  ASSERT_TRUE(wrapped.text.has_value());
  ASSERT_EQ(wrapped.text->lines.size(), 2u);
  EXPECT_EQ(wrapped.text->lines[0].text, "ONE TWO");
  EXPECT_EQ(wrapped.text->lines[1].text, "THREE");
  EXPECT_FLOAT_EQ(wrapped.text->lines[0].baseline.x, 1060.0f - 140.0f);
  EXPECT_FLOAT_EQ(wrapped.text->lines[1].baseline.x, 1060.0f - 100.0f);
  // Window y grows upward, so the first line has the larger baseline.
  EXPECT_GT(wrapped.text->lines[0].baseline.y, wrapped.text->lines[1].baseline.y);

  // Too long for its box on any line: shrunk until it fits.
  text(widget("Small", {0, 300}, {100, 40}), "LONGWORD", 40.0f);
  // Eight glyphs of 20 pixels need 160 in a box 100 wide, and a single word has no space to break
  // at. At size 25 it is exactly 100 wide.
  const UiItem& shrunk = list().items.at(2);
  ASSERT_TRUE(shrunk.text.has_value());
  EXPECT_LT(shrunk.text->size, 40.0f);
  // The 2% of slack accepts a width up to 102 pixels, which is a size of 25.5.
  EXPECT_LE(metrics.lineWidth("LONGWORD", shrunk.text->size), 100.0f * 1.02f);
}

TEST_F(Widgets, EachWidgetCarriesItsStateItsAlphaAndLightTextItsOutline) {
  auto* pressed = widget("Pressed", {-600, 0}, {200, 80});
  pressed->addComponent<engine::Button>()->pressed = true;
  // The text sits on the button's own object, so one item carries both the control and its label.
  text(pressed, "GO")->color = engine::Vec3(1.0f);
  auto* locked = widget("Locked", {-300, 0}, {200, 80});
  locked->addComponent<engine::Button>()->interactable = false;
  text(locked, "NO")->color = engine::Vec3(0.1f);
  auto* toggleObject = widget("Sound", {0, 0}, {300, 80});
  toggleObject->addComponent<engine::Toggle>()->isOn = false;
  text(toggleObject, "SOUND");
  auto* slider = widget("Zoom", {300, 0}, {400, 40})->addComponent<engine::Slider>();
  slider->minValue = 1.0f;
  slider->maxValue = 5.0f;
  slider->value = 2.0f;
  auto* faded = widget("Faded", {600, 0}, {100, 100})->addComponent<engine::Image>();
  faded->alpha = 0.4f;
  faded->sprite = "fire";
  auto* hidden = widget("Hidden", {600, 300}, {100, 100})->addComponent<engine::Image>();
  hidden->alpha = 0.0f;
  text(widget("Caption", {0, 300}, {400, 80}), "FADED")->alpha = 0.3f;
  text(widget("Gone", {0, -300}, {400, 80}), "GONE")->alpha = 0.0f;

  const UiList& l = list();
  // Items come in the order the widgets were created, and the indexes below rely on it. The two
  // with zero alpha still count: they keep their items but have no picture or text in them.
  ASSERT_EQ(l.items.size(), 8u);
  const UiItem& go = l.items[0];
  EXPECT_EQ(go.control, UiControl::Button);
  EXPECT_TRUE(go.pressed && go.usable && !go.dimmed);
  EXPECT_FALSE(go.image) << "a button without an image has only its default look";
  ASSERT_TRUE(go.text.has_value());
  EXPECT_TRUE(go.text->outline) << "white text is outlined";
  const UiItem& no = l.items[1];
  EXPECT_TRUE(!no.usable && no.dimmed);
  ASSERT_TRUE(no.text.has_value());
  EXPECT_FALSE(no.text->outline) << "dark text needs no outline";
  const UiItem& sound = l.items[2];
  EXPECT_EQ(sound.control, UiControl::Toggle);
  EXPECT_FALSE(sound.on);
  ASSERT_TRUE(sound.text.has_value());
  // The toggle's box starts at x 810 and is 300 wide, so its label is clipped from 922 on and has
  // 188 pixels left. A plain label is clipped to its whole box.
  EXPECT_FLOAT_EQ(sound.text->clip.min.x, sound.rect.min.x + 112.0f) << "the label sits beside the switch";
  const UiItem& zoom = l.items[3];
  EXPECT_EQ(zoom.control, UiControl::Slider);
  // The fill is the value's place in its range, not a share of the maximum: (2 - 1) / (5 - 1) =
  // 0.25.
  EXPECT_FLOAT_EQ(zoom.fill, 0.25f);
  const UiItem& fire = l.items[4];
  EXPECT_TRUE(fire.image);
  EXPECT_EQ(fire.sprite, "fire");
  EXPECT_FLOAT_EQ(fire.color.w, 0.4f) << "the widget's own alpha";
  EXPECT_FALSE(l.items[5].image) << "a picture with no alpha draws nothing";
  ASSERT_TRUE(l.items[6].text.has_value());
  EXPECT_FLOAT_EQ(l.items[6].text->color.w, 0.3f) << "the text's own alpha";
  EXPECT_FALSE(l.items[7].text.has_value()) << "text with no alpha draws nothing";
  EXPECT_FALSE(l.crosshair);
  EXPECT_FALSE(zoom.gauge) << "a slider the player moves has its knob";
  // Changed only now, since the checks above need the slider as one the player can move. The
  // list() call that follows refills the list that l and zoom refer to.
  slider->interactable = false;
  EXPECT_TRUE(list().items[3].gauge) << "one nobody moves (a rifle's stat) is a bar";
}

TEST_F(Widgets, WithoutAFontNoTextIsListed) {
  text(widget("Label", {0, 0}, {400, 100}), "HELLO");
  // Replaces the fixture's even metrics with default ones, which have no advances assigned; list()
  // passes this field on when it is called.
  metrics = {};
  const UiList& l = list();
  // The widget itself is still listed; only its text is left out.
  ASSERT_EQ(l.items.size(), 1u);
  EXPECT_FALSE(l.items[0].text.has_value());
}

}  // namespace
}  // namespace wildpath
