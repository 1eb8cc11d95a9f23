// "Splash", build index 0: starts the ad services and hands over to the main menu once its
// interstitial has been shown and closed, or after a short wait without one.
#include "ads/ad_initialization.h"
#include "ads/ad_show.h"
#include "ads/ads_manager.h"
#include "ads/demo_test.h"
#include "ads/splash_hand_over.h"
#include "content/scenes.h"
#include "content/ui_builder.h"

namespace wildpath::content {

void buildSplash(engine::Engine& engine) {
  // The facade first: it survives every later scene.
  auto* ads = engine.createObject("AdsManager");
  ads->addComponent<AdsManager>();
  // The forwarding and test operations for ad controls ride along with the facade, in every scene.
  ads->addComponent<AdShow>();
  ads->addComponent<demoTest>();
  auto* init = engine.createObject("AdInitialization");
  init->addComponent<AdInitialization>();
  init->addComponent<SplashHandOver>();

  UiBuilder ui(engine);
  auto* canvas = ui.group("Canvas", nullptr, Rect::fill());
  ui.image("Background", canvas, Rect::fill(), {0.06f, 0.09f, 0.05f}, "splash");
  ui.text("Title", canvas, Rect::at(0.5f, 0.5f, 0, 60, 1400, 200), "WILDPATH", 160.0f, engine::Text::Align::Center,
          {1.0f, 0.85f, 0.35f});
  ui.text("Loading", canvas, Rect::at(0.5f, 0.5f, 0, -90, 1000, 60), "loading...", 40.0f);
}

}  // namespace wildpath::content
