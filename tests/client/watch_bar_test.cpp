// The bar over a hunt watched again on each kind of screen: its labels read and its controls are
// pressed in a finger's area on a touch screen, it grows only as far as the window holds it, and
// the layout check finds what it cannot mend.
#include "backends/gl/watch_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/watch_bar_check.h"
#include "backends/font/font.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace {

using backends::WatchBar;
using backends::WatchBarPiece;
using backends::WatchControl;

class Bar : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(font.load(backends::defaultFontPath(), error)) << error << " (fonts-dejavu-core)";
  }
  std::vector<WatchBarPiece> layOut(int w, int h, float cssScale, double speed = 1.0) {
    const WatchBar bar{speed, 0.5f, 44.0f * cssScale, 12.0f * cssScale};
    return backends::layOutWatchBar(bar, font.metrics(), float(w), float(h), engine::referenceScale(w, h));
  }
  std::vector<std::string> faults(const std::vector<WatchBarPiece>& bar, int w, int h, float cssScale) {
    engine::Engine e;
    presentation::UiLayout under;
    under.compute(e, w, h);
    std::vector<std::string> out;
    for (const presentation::LayoutFault& f :
         wildpath::watchBarFaults(bar, under, font.metrics(), w, h, 12.0f * cssScale))
      out.push_back(f.fault + " " + f.widget + (f.other.empty() ? "" : " / " + f.other));
    return out;
  }
  const WatchBarPiece& piece(const std::vector<WatchBarPiece>& bar, const std::string& name) {
    for (const WatchBarPiece& p : bar)
      if (p.name == name) return p;
    throw std::runtime_error("no piece " + name);
  }
  backends::Font font;
};

// The phones and the tablet of the walk, a phone at the largest UI size (its text half as large
// again), and the desktop, whose bar is as it always was: 1000 reference pixels wide.
TEST_F(Bar, ItsLabelsReadAndItsControlsTakeAFingerOnEveryScreen) {
  struct Case {
    int w, h;
    float css;  // 0: a desktop's screen and mouse
  };
  for (const Case& c : {Case{1920, 1080, 0}, Case{1024, 768, 0}, Case{2532, 1170, 3}, Case{2220, 1080, 3},
                        Case{2048, 1536, 2}, Case{2220, 1080, 4.5f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.css));
    for (double speed : {0.25, 1.0, 8.0}) {
      const std::vector<WatchBarPiece> bar = layOut(c.w, c.h, c.css, speed);
      EXPECT_EQ(faults(bar, c.w, c.h, c.css), std::vector<std::string>{});
      const float width = piece(bar, "Bar").rect.size().x;
      if (c.css == 0) {
        EXPECT_NEAR(width, 1000.0f * engine::referenceScale(c.w, c.h), 0.5f);
      }
      EXPECT_LE(width, c.w * 0.9f + 0.5f) << "clear of a phone's corners";
      for (const WatchBarPiece& p : bar) {
        if (p.control == WatchControl::None) continue;
        EXPECT_GE(p.touchArea.size().x, 44.0f * c.css - 0.5f) << p.name;
        EXPECT_GE(p.touchArea.size().y, 44.0f * c.css - 0.5f) << p.name;
      }
    }
  }
}

TEST_F(Bar, APressInAControlsTouchAreaTakesTheNearestControl) {
  const std::vector<WatchBarPiece> bar = layOut(2532, 1170, 3);
  const WatchBarPiece& slower = piece(bar, "Slower");
  const WatchBarPiece& faster = piece(bar, "Faster");
  // Just below the drawn buttons, where a finger's lower edge lands.
  const float below = slower.rect.min.y - 10.0f;
  EXPECT_EQ(backends::watchControlAt(bar, {slower.rect.center().x, below}), WatchControl::Slower);
  EXPECT_EQ(backends::watchControlAt(bar, {faster.rect.center().x, below}), WatchControl::Faster);
  EXPECT_EQ(backends::watchControlAt(bar, {(slower.rect.max.x + faster.rect.min.x) * 0.5f, below}), WatchControl::None)
      << "between the two, in neither's area";
  EXPECT_EQ(backends::watchControlAt(bar, {piece(bar, "Leave").rect.center().x, 10.0f}), WatchControl::None);
  // On the desktop the drawing alone is pressed.
  const std::vector<WatchBarPiece> desk = layOut(1920, 1080, 0);
  EXPECT_EQ(
      backends::watchControlAt(desk, {piece(desk, "Slower").rect.center().x, piece(desk, "Slower").rect.min.y - 10.0f}),
      WatchControl::None);
}

// A window too narrow for the labels to read even at its widest: the bar stops growing there, and
// the check says so.
TEST_F(Bar, WhatCannotReadIsAFault) {
  const std::vector<WatchBarPiece> bar = layOut(844, 390, 3);
  EXPECT_LE(piece(bar, "Bar").rect.size().x, 844 * 0.9f + 0.5f);
  const std::vector<std::string> found = faults(bar, 844, 390, 3);
  EXPECT_NE(std::find(found.begin(), found.end(), "text too small WatchBar/Replay"), found.end());
}

}  // namespace
