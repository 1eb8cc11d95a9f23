// The layout check on small screens built for each fault: what it must find and what it must let be.
#include "presentation/ui_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/font/font.h"
#include "platform/engine/script.h"
#include "platform/kit/ad_network.h"
#include "presentation/banner_copy.h"

namespace {

using presentation::LayoutFault;

class Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(font.load(backends::defaultFontPath(), error)) << error << " (fonts-dejavu-core)";
    canvas = e.createObject("Canvas");
    canvas->addComponent<engine::RectLayout>()->fill = true;
  }
  // Anchored and pivoted at the screen's centre, offset and size in reference pixels (1920 x 1080).
  engine::SceneObject* widget(const char* name, engine::Vec2 offset, engine::Vec2 size,
                              engine::SceneObject* parent = nullptr) {
    auto* o = e.createObject(name, parent ? parent : canvas);
    auto* l = o->addComponent<engine::RectLayout>();
    l->offset = offset;
    l->size = size;
    return o;
  }
  engine::Button* button(const char* name, engine::Vec2 offset, engine::Vec2 size,
                         engine::SceneObject* parent = nullptr) {
    auto* o = widget(name, offset, size, parent);
    o->addComponent<engine::Image>();
    return o->addComponent<engine::Button>();
  }
  engine::Text* text(const char* name, engine::Vec2 offset, engine::Vec2 size, const char* words,
                     engine::SceneObject* parent = nullptr) {
    auto* t = widget(name, offset, size, parent)->addComponent<engine::Text>();
    t->text = words;
    t->fontSize = 40.0f;
    return t;
  }
  std::vector<std::string> faults(int w = 1920, int h = 1080) {
    presentation::UiLayout layout;
    if (widen) layout.setTextMetrics(font.metrics());
    layout.compute(e, w, h);
    std::vector<std::string> out;
    for (const LayoutFault& f : presentation::checkLayout(e, layout, font.metrics(), w, h))
      out.push_back(f.fault + " " + f.widget + (f.other.empty() ? "" : " / " + f.other));
    return out;
  }

  engine::Engine e;
  backends::Font font;
  engine::SceneObject* canvas = nullptr;
  /// Whether boxes widen to their text drawn larger on a touch screen, as the game's do.
  bool widen = false;
};

using Faults = std::vector<std::string>;

TEST_F(Screen, ALabelMustFitItsBoxAtItsOwnSize) {
  auto* ok = button("Ok", {0, 300}, {400, 100});
  text("Text", {0, 0}, {360, 60}, "PLAY", &ok->object());
  // Wrapping is fine while the lines fit; a word wider than the box or lines taller than it are not.
  text("Wrapped", {0, 100}, {300, 110}, "three short words here");
  text("Wide", {0, -100}, {200, 60}, "UPGRADE GUN");
  text("Tall", {0, -300}, {300, 60}, "three short words here");
  EXPECT_EQ(faults(), (Faults{"text too big Canvas/Wide", "text too big Canvas/Tall"}));
  // The same boxes at another screen size: text and boxes scale together.
  EXPECT_EQ(faults(1280, 720), (Faults{"text too big Canvas/Wide", "text too big Canvas/Tall"}));
}

TEST_F(Screen, ControlsMustNotOverlapNorLieUnderOtherWidgets) {
  auto* buy = button("Buy", {0, 0}, {300, 100});
  text("Text", {0, 0}, {260, 60}, "BUY", &buy->object());  // its own label
  button("Equip", {200, 0}, {300, 100});                   // overlaps Buy
  button("Locked", {-600, 0}, {200, 100})->interactable = false;
  widget("Lock", {-560, 20}, {60, 60})->addComponent<engine::Image>();  // over a control no one can use
  button("Next", {600, 300}, {100, 100});
  text("Caption", {600, 360}, {400, 60}, "NEXT");       // its ink reaches down onto Next
  auto* far = text("Far", {390, 300}, {700, 60}, "x");  // its box lies over Next, its ink does not
  far->align = engine::Text::Align::Left;
  button("Under", {0, -300}, {200, 100});
  widget("Badge", {80, -300}, {100, 100})->addComponent<engine::Image>();
  EXPECT_EQ(faults(),
            (Faults{"controls overlap Canvas/Buy / Canvas/Equip", "control covered Canvas/Next / Canvas/Caption",
                    "control covered Canvas/Under / Canvas/Badge"}));
}

TEST_F(Screen, ABackdropTakesWhatIsBehindOutOfPlayAndABannerCoversLikeAWidget) {
  auto* buy = button("Buy", {0, -480}, {300, 100});
  auto* dialog = widget("Dialog", {0, 0}, {0, 0});
  dialog->getComponent<engine::RectLayout>()->fill = true;
  dialog->addComponent<engine::Image>()->alpha = 0.6f;
  button("Yes", {0, -350}, {300, 100}, dialog);
  button("No", {0, -380}, {300, 100}, dialog);
  EXPECT_EQ(faults(), (Faults{"controls overlap Canvas/Dialog/Yes / Canvas/Dialog/No"}));

  auto& ads = e.service<kit::AdNetwork>();
  ads.initialize("banner", "interstitial");
  ads.showBanner(kit::AdSize::Banner(), kit::AdPosition::BottomCenter, 0, "bottom");
  dialog->setActive(false);
  EXPECT_EQ(faults(), (Faults{"control covered Canvas/Buy / ad banner bottom"}));
  // A text it hides is a fault too (a screen's title), one beside it is not.
  buy->object().setActive(false);
  text("Title", {0, -515}, {600, 50}, "GUN STORE");
  text("Clear", {0, -300}, {600, 60}, "CASH");
  EXPECT_EQ(faults(), (Faults{"text covered Canvas/Title / ad banner bottom"}));
}

// On a phone the top banner widens at its own height until its copy reads, so it reaches no
// lower than on the desktop and the title under it stays clear; it stays centred, and a left
// banner widens to the right, at the largest UI size too. Where widening is not enough (a small
// screen of a dense phone) it grows.
TEST_F(Screen, AGrownBannerWidensBeforeItGrowsTaller) {
  struct Case {
    int w, h;
    float cssScale;
    kit::AdPosition at;
    bool sameHeight;
  };
  for (const Case& c : {Case{2532, 1170, 3.0f, kit::AdPosition::TopCenter, true},
                        Case{2220, 1080, 3.0f, kit::AdPosition::TopLeft, true},
                        Case{2220, 1080, 3.0f * 1.5f, kit::AdPosition::TopCenter, true},
                        Case{1280, 720, 3.5f, kit::AdPosition::TopCenter, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.cssScale));
    kit::AdOverlay ad;
    ad.size = {280, 80};
    ad.position = c.at;
    ad.native = true;
    const float scale = engine::referenceScale(c.w, c.h), least = 12.0f * c.cssScale;
    const presentation::UiRect r = presentation::placeBanner(ad, font.metrics(), c.w, c.h, scale, least);
    EXPECT_NEAR(r.max.y, float(c.h), 0.5f) << "at the top";
    const float side = c.at == kit::AdPosition::TopLeft ? r.min.x : r.center().x - c.w * 0.5f;
    EXPECT_NEAR(side, 0.0f, 2.0f) << "a left banner keeps its left edge, a centred one its centre";
    EXPECT_GT(r.size().x, 280.0f * scale) << "wider than the reference";
    if (c.sameHeight) {
      EXPECT_NEAR(r.size().y, 80.0f * scale, 0.5f);
    } else {
      EXPECT_GT(r.size().y, 80.0f * scale);
    }
    const presentation::Overlays::Banner b = presentation::layOutBanner(font.metrics(), r, true, least);
    for (size_t i = 0; i < b.texts.size(); ++i) {
      EXPECT_TRUE(presentation::fitsItsBox(font.metrics(), b.texts[i]));
      EXPECT_TRUE(i == presentation::kBannerIconLetter || b.texts[i].size >= least * 0.999f) << b.texts[i].size;
    }
  }
}

// The level's small native banner: a headline over a tagline where both read, the headline alone
// and whole on a phone, and a fault where even that cannot read.
TEST_F(Screen, ABannersCopyReadsWholeAtEveryScreenSizeOrIsAFault) {
  struct Case {
    int w, h;
    std::vector<std::string> copy;  // the copy's texts as drawn, lines joined by a blank
  };
  for (const Case& c :
       {Case{1920, 1080, {"Trail Outfitters", "Gear for the season"}},
        Case{1280, 720, {"Trail Outfitters", "Gear for the season"}}, Case{844, 390, {"Trail Outfitters"}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const float scale = engine::referenceScale(c.w, c.h);
    const presentation::UiRect rect{{0.0f, 0.0f}, {280.0f * scale, 80.0f * scale}};
    const presentation::Overlays::Banner b = presentation::layOutBanner(font.metrics(), rect, true);
    ASSERT_EQ(b.texts.size(), c.copy.size() + 2);  // the icon's letter and the badge's word besides
    for (size_t i = 0; i < c.copy.size(); ++i) {
      const presentation::UiText& t = b.texts[i + 1];
      std::string drawn;
      for (const auto& line : t.lines) drawn += (drawn.empty() ? "" : " ") + line.text;
      EXPECT_EQ(drawn, c.copy[i]);
      EXPECT_TRUE(presentation::fitsItsBox(font.metrics(), t)) << drawn;
      EXPECT_GE(t.size, 9.5f) << drawn;
    }
  }
  auto& ads = e.service<kit::AdNetwork>();
  ads.initialize("banner", "interstitial");
  ads.showNativeBanner({280, 80}, kit::AdPosition::TopCenter, 0, "native", "nativesmalltopcentre");
  EXPECT_EQ(faults(844, 390), Faults{});
  EXPECT_EQ(faults(320, 180), (Faults{"text too big ad banner nativesmalltopcentre"}));
}

TEST_F(Screen, AWidgetMustStayOnScreen) {
  widget("Inside", {0, 0}, {1920, 1080});
  widget("Right", {900, 0}, {200, 100});
  widget("Below", {0, -500}, {200, 100});
  EXPECT_EQ(faults(), (Faults{"off screen Canvas/Right", "off screen Canvas/Below"}));
}

// On a phone a row of buttons widened to its larger labels reaches past the panel it was laid out
// on: the panel's picture grows to hold it with its margin, whether the row lies in the panel or on
// a dialog's box beside it; a panel at the screen's edge cannot, and the row is out of it. What
// stands beside a panel as laid out (an arrow over its edge) is no fault.
TEST_F(Screen, APanelGrowsToHoldItsWidenedRowOrItIsOutOfItsPanel) {
  e.input().setDevice(3.0f, true);
  widen = true;
  for (const bool inBox : {false, true}) {
    SCOPED_TRACE(inBox ? "a dialog's box" : "a panel");
    auto* dialog = widget("Dialog", {0, 0}, {0, 0});
    dialog->getComponent<engine::RectLayout>()->fill = true;
    auto* panel = widget("Panel", {0, 0}, {460, 200}, dialog);
    panel->addComponent<engine::Image>();
    engine::SceneObject* row = inBox ? dialog : panel;
    for (const auto& [name, x] : {std::pair{"Left", -120.0f}, std::pair{"Right", 120.0f}}) {
      auto* b = button(name, {x, 0}, {200, 90}, row);
      text("Label", {0, 0}, {180, 60}, "WATCH AGAIN", &b->object())->fontSize = 24.0f;
    }
    button("Arrow", {-420, 0}, {60, 90}, dialog);
    EXPECT_EQ(faults(2532, 1170), Faults{});
    presentation::UiLayout layout;
    layout.setTextMetrics(font.metrics());
    layout.compute(e, 2532, 1170);
    const presentation::UiRect box = layout.find(panel)->rect;
    const presentation::UiRect right = layout.find(row->child("Right"))->rect;
    EXPECT_GT(box.size().x, 460.0f * layout.scale() + 20.0f) << "it grew";
    EXPECT_NEAR(box.max.x - right.max.x, 10.0f * layout.scale(), 1.0f) << "its margin kept";
    EXPECT_LT(layout.find(dialog->child("Arrow"))->rect.min.x, box.min.x) << "beside it stays beside it";

    // Against the screen's right edge it grows only to the left.
    const float edge = 2532.0f / layout.scale() * 0.5f - 230.0f;
    panel->getComponent<engine::RectLayout>()->offset.x = edge;
    // What lies in the panel moves with it; the row on the box beside it is moved along.
    if (inBox)
      for (const char* name : {"Left", "Right"}) row->child(name)->getComponent<engine::RectLayout>()->offset.x += edge;
    const Faults found = faults(2532, 1170);
    const std::string path = std::string("Canvas/Dialog/") + (inBox ? "" : "Panel/") + "Right";
    EXPECT_NE(std::find(found.begin(), found.end(), "out of its panel " + path + " / Canvas/Dialog/Panel"), found.end())
        << ::testing::PrintToString(found);
    dialog->setActive(false);
  }
}

// On a phone (844 x 390 CSS pixels at 3) text reads at 12 CSS pixels at least and a control is
// pressed in 44: a label whose box holds it only at its own smaller size, controls drawn apart but
// nearer than a finger, and a banner's copy are its faults; the desktop judges the same screen clean.
TEST_F(Screen, OnATouchScreenTextMustReadAndEachControlHaveAFingersArea) {
  text("Small", {0, 300}, {200, 30}, "KILLS")->fontSize = 24.0f;
  text("Grown", {0, 200}, {600, 30}, "fine")->fontSize = 24.0f;
  button("Upper", {0, 0}, {300, 90});
  button("Lower", {0, -100}, {300, 90});
  button("Alone", {600, -100}, {300, 90});
  EXPECT_EQ(faults(2532, 1170), std::vector<std::string>{});
  e.input().setDevice(3.0f, true);
  EXPECT_EQ(faults(2532, 1170), (std::vector<std::string>{"too small to touch Canvas/Upper / Canvas/Lower"}))
      << "a label's box grows to hold a line at the least size";
  auto* narrow = widget("Narrow", {0, 400}, {80, 60})->addComponent<engine::Text>();
  narrow->text = "KILLS";
  narrow->fontSize = 20.0f;
  e.service<kit::AdNetwork>().showNativeBanner({280, 80}, kit::AdPosition::TopCenter, 0, "native", "top");
  const std::vector<std::string> found = faults(2532, 1170);
  EXPECT_NE(std::find(found.begin(), found.end(), "text too small Canvas/Narrow"), found.end())
      << "it fits at its own size, not at the least";
  EXPECT_EQ(
      std::count_if(found.begin(), found.end(), [](const std::string& f) { return f.find("ad banner") != f.npos; }), 0)
      << "the banner grows until its copy reads";
}

}  // namespace
