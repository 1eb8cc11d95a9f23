// Widgets placed from reference pixels onto the window, and which control a press lands on.
#include "presentation/ui_layout.h"

#include <gtest/gtest.h>

#include "platform/engine/script.h"
#include "presentation/ui_pointer.h"

namespace {

using presentation::UiLayout;
using presentation::UiPointer;
using PointerEvent = presentation::UiPress;

class Counter : public engine::Component {
  WP_COMPONENT(Counter)
 public:
  int clicks = 0;
  void Click() { ++clicks; }
  static void describe(engine::ClassBuilder<Counter>& c) {
    c.field("clicks", &Counter::clicks, "clicks so far");
    c.op("Click", &Counter::Click, "count one");
  }
};

engine::SceneObject* widget(engine::Engine& e, const char* name, engine::SceneObject* parent, engine::Vec2 anchor,
                            engine::Vec2 offset, engine::Vec2 size, bool fill = false) {
  auto* o = e.createObject(name, parent);
  auto* l = o->addComponent<engine::RectLayout>();
  l->anchor = l->pivot = anchor;
  l->offset = offset;
  l->size = size;
  l->fill = fill;
  return o;
}

struct Menu {
  engine::Engine e;
  engine::SceneObject* canvas;
  engine::SceneObject* play;
  engine::SceneObject* label;
  engine::SceneObject* locked;
  engine::SceneObject* dialog;
  Counter* counter;
  Menu() {
    canvas = e.createObject("Canvas");
    counter = canvas->addComponent<Counter>();
    // Top right: anchor and pivot at the corner, 40 reference pixels in.
    play = widget(e, "Play", canvas, {1, 1}, {-40, -40}, {360, 90});
    play->addComponent<engine::Image>();
    play->addComponent<engine::Button>()->onClick.push_back({counter, "Click", {}});
    label = widget(e, "Label", play, {0.5f, 0.5f}, {0, 0}, {300, 60});
    label->addComponent<engine::Text>()->text = "PLAY";
    locked = widget(e, "Locked", canvas, {0, 0}, {40, 40}, {300, 90});
    locked->addComponent<engine::Button>()->interactable = false;
    dialog = widget(e, "Dialog", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
    dialog->addComponent<engine::Image>()->alpha = 0.9f;
    dialog->setActive(false);
  }
};

TEST(UiLayout, ReferencePixelsScaleToTheWindowFromAnchorAndPivot) {
  Menu m;
  UiLayout layout;
  layout.compute(m.e, 1280, 720);
  ASSERT_FLOAT_EQ(layout.scale(), 1280.0f / 1920.0f);
  const float s = layout.scale();
  ASSERT_EQ(layout.widgets().size(), 3u);  // the inactive dialog is left out
  const auto& play = layout.widgets()[0];
  EXPECT_EQ(play.object, m.play);
  EXPECT_FLOAT_EQ(play.rect.max.x, 1280 - 40 * s);
  EXPECT_FLOAT_EQ(play.rect.max.y, 720 - 40 * s);
  EXPECT_FLOAT_EQ(play.rect.min.x, 1280 - 400 * s);
  EXPECT_FLOAT_EQ(play.rect.min.y, 720 - 130 * s);
  // A child is placed in its parent's rectangle.
  const auto& label = layout.widgets()[1];
  EXPECT_FLOAT_EQ(label.rect.center().x, play.rect.center().x);
  EXPECT_FLOAT_EQ(label.rect.size().x, 300 * s);
  // A wide window keeps the reference screen inside it: the height decides.
  layout.compute(m.e, 2560, 720);
  EXPECT_FLOAT_EQ(layout.scale(), 720.0f / 1080.0f);
  // The engine places a single widget where the renderer draws it (the touch controls rely on it).
  for (const auto& w : layout.widgets()) {
    const engine::ScreenRect r = engine::screenRect(*w.object, 2560, 720);
    EXPECT_EQ(r.min, w.rect.min) << w.object->name();
    EXPECT_EQ(r.max, w.rect.max) << w.object->name();
  }
}

TEST(UiLayout, APressFindsTheTopmostUsableControl) {
  Menu m;
  UiLayout layout;
  layout.compute(m.e, 1920, 1080);
  glm::vec2 onLabel(1920 - 220, 1080 - 85), onLocked(100, 80), nowhere(960, 300);
  ASSERT_NE(layout.controlAt(onLabel), nullptr);
  EXPECT_EQ(layout.controlAt(onLabel)->object, m.play) << "the label is part of its button";
  EXPECT_EQ(layout.controlAt(onLocked), nullptr) << "a button that cannot be pressed";
  EXPECT_EQ(layout.controlAt(nowhere), nullptr);
  // An open dialog's backdrop keeps presses from the menu beneath it.
  m.dialog->setActive(true);
  layout.compute(m.e, 1920, 1080);
  EXPECT_EQ(layout.controlAt(onLabel), nullptr);
  // A button destroyed after the layout (a driver's scene load before its click) is not found.
  m.dialog->setActive(false);
  layout.compute(m.e, 1920, 1080);
  m.e.destroy(m.play);
  m.e.step(1.0f / 60.0f);
  EXPECT_EQ(layout.controlAt(onLabel), nullptr);
}

TEST(UiPointer, AButtonClicksOnReleaseOverItAndShowsPressedMeanwhile) {
  Menu m;
  UiLayout layout;
  layout.compute(m.e, 1920, 1080);
  UiPointer pointer;
  auto* button = m.play->getComponent<engine::Button>();
  glm::vec2 on(1920 - 220, 1080 - 85), off(500, 500);

  EXPECT_TRUE(pointer.handle({PointerEvent::Kind::Down, on, 0}, layout));
  EXPECT_TRUE(button->pressed);
  EXPECT_EQ(m.counter->clicks, 0);
  EXPECT_TRUE(pointer.handle({PointerEvent::Kind::Up, on, 0}, layout));
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(m.counter->clicks, 1);

  // Dragged off before letting go: no click.
  pointer.handle({PointerEvent::Kind::Down, on, 0}, layout);
  pointer.handle({PointerEvent::Kind::Move, off, 0}, layout);
  EXPECT_FALSE(button->pressed);
  pointer.handle({PointerEvent::Kind::Up, off, 0}, layout);
  EXPECT_EQ(m.counter->clicks, 1);

  // A press nowhere is no UI press: it goes to the game as a touch.
  EXPECT_FALSE(pointer.handle({PointerEvent::Kind::Down, off, 0}, layout));
  EXPECT_FALSE(pointer.handle({PointerEvent::Kind::Up, off, 0}, layout));
  // A full-screen ad comes first: it swallows the press.
  presentation::Overlays::FullScreen ad;
  EXPECT_TRUE(pointer.handle({PointerEvent::Kind::Down, on, 0}, layout, &ad));
  EXPECT_FALSE(button->pressed);
}

// On a touch screen a finger that lands beside a control's drawing still presses it, within a
// touch area of 44 CSS pixels a side; the nearest control wins where two areas meet, a backdrop
// still hides what is below it, and the desktop's mouse keeps the drawn rectangles.
TEST(UiLayout, OnATouchScreenAControlIsPressedInAFingersSizedAreaRoundIt) {
  Menu m;
  auto* second = widget(m.e, "Second", m.canvas, {1, 1}, {-40, -150}, {360, 20});
  second->addComponent<engine::Button>();
  UiLayout layout;
  const glm::vec2 belowPlay(1920 - 220, 1080 - 130 - 10);  // 10 px under PLAY, 10 above Second
  layout.compute(m.e, 1920, 1080);
  EXPECT_EQ(layout.controlAt(belowPlay), nullptr) << "the mouse presses what it is on";
  m.e.input().setDevice(3.0f, true);
  layout.compute(m.e, 1920, 1080);
  EXPECT_FLOAT_EQ(layout.minimums().touch, 132.0f);
  EXPECT_FLOAT_EQ(layout.minimums().text, 36.0f);
  EXPECT_FLOAT_EQ(layout.textSize(20.0f), 36.0f) << "small text is drawn at the size that reads";
  EXPECT_FLOAT_EQ(layout.textSize(48.0f), 48.0f);
  const glm::vec2 nearerSecond(1920 - 220, 1080 - 150 + 4);
  ASSERT_NE(layout.controlAt(belowPlay), nullptr);
  EXPECT_EQ(layout.controlAt(belowPlay - glm::vec2(0, 2))->object, second) << "the nearer drawing wins";
  EXPECT_EQ(layout.controlAt(nearerSecond)->object, second);
  EXPECT_EQ(layout.controlAt({1920 - 220, 1080 - 150 - 20 - 70}), nullptr) << "past the touch area";
  second->setActive(false);
  m.dialog->setActive(true);
  layout.compute(m.e, 1920, 1080);
  EXPECT_EQ(layout.controlAt(belowPlay), nullptr) << "the backdrop hides the menu";
  // The player's own UI size holds on the desktop too.
  m.dialog->setActive(false);
  m.e.input().setDevice(1.0f, false);
  m.e.renderSettings().uiSize = 1.5f;
  layout.compute(m.e, 1920, 1080);
  EXPECT_FLOAT_EQ(layout.minimums().touch, 66.0f);
}

// Every glyph half as wide as the text is tall.
presentation::TextMetrics evenMetrics() {
  presentation::TextMetrics m;
  m.advance.assign(presentation::TextMetrics::kCount, 0.5f);
  return m;
}

engine::Text* addText(engine::SceneObject* o, const char* text,
                      engine::Text::Align align = engine::Text::Align::Center) {
  auto* t = o->addComponent<engine::Text>();
  t->text = text;
  t->fontSize = 20.0f;
  t->align = align;
  return t;
}

// Raised to the least size a touch screen draws text at, a label's box widens to its line from the
// side it is aligned to, within its parent; the desktop keeps the boxes as laid out.
TEST(UiLayout, ALabelsBoxWidensToItsTextAtTheSizeItIsDrawnAt) {
  using A = engine::Text::Align;
  struct Case {
    A align;
    float min, max;  // the box across, window pixels
  } cases[] = {
      {A::Left, 100, 100 + 181},  // ten glyphs at 36 px are 180 wide, a pixel to spare
      {A::Right, 200 - 181, 200},
      {A::Center, 150 - 90.5f, 150 + 90.5f},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    auto* canvas = e.createObject("Canvas");
    auto* panel = widget(e, "Panel", canvas, {0, 0}, {0, 0}, {1000, 500});
    auto* label = widget(e, "Label", panel, {0, 0}, {100, 100}, {100, 40});
    addText(label, "ABCDEFGHIJ", c.align);
    UiLayout layout;
    layout.setTextMetrics(evenMetrics());
    layout.compute(e, 1920, 1080);
    EXPECT_FLOAT_EQ(layout.find(label)->rect.max.x, 200.0f) << "the desktop's box";
    e.input().setDevice(3.0f, true);
    layout.compute(e, 1920, 1080);
    const presentation::UiRect r = layout.find(label)->rect;
    EXPECT_FLOAT_EQ(r.min.x, c.min) << int(c.align);
    EXPECT_FLOAT_EQ(r.max.x, c.max) << int(c.align);
    EXPECT_GE(r.size().y, 36.0f * 1.15f) << "a line's height";
  }
  // Near its parent's edge a centred label widens no further than the edge; what stands right of a
  // left-aligned label on its line moves over by as much as it widened.
  engine::Engine e;
  e.input().setDevice(3.0f, true);
  auto* panel = widget(e, "Panel", e.createObject("Canvas"), {0, 0}, {0, 0}, {1000, 500});
  auto* label = widget(e, "Label", panel, {0, 0}, {10, 100}, {100, 40});
  addText(label, "ABCDEFGHIJ");
  auto* caption = widget(e, "Caption", panel, {0, 0}, {300, 100}, {100, 40});
  addText(caption, "ABCDEFGHIJ", engine::Text::Align::Left);
  auto* value = widget(e, "Value", panel, {0, 0}, {410, 100}, {100, 40});
  addText(value, "1", engine::Text::Align::Left);
  auto* below = widget(e, "Below", panel, {0, 0}, {410, 300}, {100, 40});
  UiLayout layout;
  layout.setTextMetrics(evenMetrics());
  layout.compute(e, 1920, 1080);
  EXPECT_FLOAT_EQ(layout.find(label)->rect.min.x, 0.0f);
  EXPECT_FLOAT_EQ(layout.find(value)->rect.min.x, 410.0f + 81.0f);
  EXPECT_FLOAT_EQ(layout.find(below)->rect.min.x, 410.0f) << "off the line";
}

// A button widens to hold its raised label, about the edge it is anchored by; buttons side by side
// keep their gap and their middle.
TEST(UiLayout, ButtonsWidenToTheirLabelsAndKeepTheirGaps) {
  engine::Engine e;
  e.input().setDevice(3.0f, true);
  auto* canvas = e.createObject("Canvas");
  const auto button = [&](const char* name, float x) {
    auto* b = widget(e, name, canvas, {0.5f, 0.5f}, {x, 0}, {200, 100});
    b->addComponent<engine::Button>();
    addText(widget(e, "Text", b, {0.5f, 0.5f}, {0, 0}, {160, 100}), "ABCDEFGHIJKLMNOP");  // 288 at 36 px
    return b;
  };
  auto* left = button("Left", -110);
  auto* right = button("Right", 110);
  auto* corner = widget(e, "Corner", canvas, {1, 0}, {-40, 40}, {200, 100});
  corner->addComponent<engine::Button>();
  addText(widget(e, "Text", corner, {0.5f, 0.5f}, {0, 0}, {160, 100}), "ABCDEFGHIJKLMNOP");
  UiLayout layout;
  layout.setTextMetrics(evenMetrics());
  layout.compute(e, 1920, 1080);
  const presentation::UiRect l = layout.find(left)->rect, r = layout.find(right)->rect;
  EXPECT_FLOAT_EQ(l.size().x, 200.0f + 129.0f);
  EXPECT_FLOAT_EQ(r.size().x, 200.0f + 129.0f);
  EXPECT_FLOAT_EQ(r.min.x - l.max.x, 20.0f) << "the gap between them";
  EXPECT_FLOAT_EQ((l.min.x + r.max.x) * 0.5f, 960.0f) << "the line's middle";
  const presentation::UiRect c = layout.find(corner)->rect;
  EXPECT_FLOAT_EQ(c.max.x, 1920.0f - 40.0f) << "its anchored edge stays";
  EXPECT_FLOAT_EQ(c.size().x, 329.0f);
  for (const auto* b : {left, right, corner}) {
    const presentation::UiRect label = layout.find(b->child("Text"))->rect;
    EXPECT_GE(label.size().x, 288.0f);
    EXPECT_TRUE(label.min.x >= layout.find(b)->rect.min.x && label.max.x <= layout.find(b)->rect.max.x);
  }
}

TEST(UiPointer, TogglesFlipOnReleaseAndSlidersFollowThePointer) {
  engine::Engine e;
  auto* canvas = e.createObject("Canvas");
  auto* t = widget(e, "Sound", canvas, {0, 0}, {0, 0}, {200, 100})->addComponent<engine::Toggle>();
  auto* sliderObject = widget(e, "Zoom", canvas, {0, 1}, {0, 0}, {400, 40});
  auto* s = sliderObject->addComponent<engine::Slider>();
  s->maxValue = 4.0f;
  s->wholeNumbers = true;
  UiLayout layout;
  layout.compute(e, 1920, 1080);
  UiPointer pointer;
  pointer.handle({PointerEvent::Kind::Down, {100, 50}, 1}, layout);
  EXPECT_TRUE(t->isOn);
  pointer.handle({PointerEvent::Kind::Up, {100, 50}, 1}, layout);
  EXPECT_FALSE(t->isOn);

  pointer.handle({PointerEvent::Kind::Down, {100, 1060}, 2}, layout);
  EXPECT_EQ(s->value, 1.0f);  // a quarter of the way along, whole numbers
  pointer.handle({PointerEvent::Kind::Move, {390, 1060}, 2}, layout);
  EXPECT_EQ(s->value, 4.0f);
  pointer.handle({PointerEvent::Kind::Move, {-500, 1060}, 2}, layout);
  EXPECT_EQ(s->value, 0.0f);
}

}  // namespace
