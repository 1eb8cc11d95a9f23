// Every screen and state a player meets (tests/e2e/ui_walk/walk.txt), walked through the driver at
// five screen sizes (a phone in landscape among them), each judged by `ui check`: no text bigger
// than its box, no two controls on top of each other, no control under another widget or an ad
// banner, nothing off screen. e2e_ui_walk walks it on touch screens too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/driver.h"

namespace {

std::string walkText() {
  std::ifstream in(WILDPATH_UI_WALK);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ScreenLayout, EveryScreenIsCleanAtEveryScreenSize) {
  for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {2400, 1080}, {1024, 768}, {844, 390}}) {
    wildpath::DriveOptions options;
    options.screenWidth = w;
    options.screenHeight = h;
    wildpath::Driver driver(options);
    const std::string text = walkText();
    ASSERT_NE(text.find("ui check"), std::string::npos) << "no walk in " << WILDPATH_UI_WALK;
    std::istringstream walk(text);
    std::string line, state = "start";
    while (std::getline(walk, line)) {
      if (line.rfind("# ", 0) == 0) state = line.substr(2);
      const wildpath::DriverReply reply = driver.execute(line);
      const std::string where = std::to_string(w) + "x" + std::to_string(h) + ", " + state + ": " + line;
      // Every command must work, so a walk that lost its way fails where it did.
      ASSERT_TRUE(reply.ok) << where << " -> " << reply.text;
      if (line == "ui check") {
        EXPECT_EQ(reply.text, "[]") << where;
      }
    }
  }
}

}  // namespace
