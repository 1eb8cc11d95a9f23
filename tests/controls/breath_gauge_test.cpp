/*
 * Runs a gauge for two simulated seconds of a four-second breath and checks that the bar has
 * shrunk to half its length.
 */
#include "controls/breath_gauge.h"

#include <gtest/gtest.h>

#include "platform/kit/fps_controller.h"

namespace wildpath {
namespace {

TEST(BreathGauge, TheBarIsAsLongAsTheBreathLeft) {
  engine::Engine e;
  auto* fps = e.createObject("Player")->addComponent<kit::FPSController>();
  auto* bar = e.createObject("Breath");
  bar->addComponent<engine::RectLayout>()->size = {200.0f, 8.0f};
  auto* gauge = bar->addComponent<BreathGauge>();
  gauge->controller = fps;
  fps->breathHold = 4.0f;
  fps->swayTarget = 0.0f;
  for (int i = 0; i < 120; ++i) e.step(1.0f / 60.0f);  // two seconds of a held breath
  EXPECT_NEAR(bar->getComponent<engine::RectLayout>()->size.x, 100.0f, 2.0f);
  // The full width stays 200 while the bar shrinks, so each new length has a fixed reference.
  EXPECT_EQ(gauge->fullWidth, 200.0f);
}

}  // namespace
}  // namespace wildpath
