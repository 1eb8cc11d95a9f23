#include "presentation/overlays.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/scene_loader.h"
#include "platform/kit/video_ads.h"
#include "presentation/banner_copy.h"
#include "presentation/ui_layout.h"

namespace presentation {

Overlays overlaysOf(engine::Engine& engine, const std::vector<const kit::SceneLoader*>& loaders,
                    const TextMetrics& metrics, int width, int height, FullScreenAds& fullScreen) {
  Overlays o;
  // The loader's own screen is scene UI; only a load without one shows its progress here.
  for (const kit::SceneLoader* l : loaders)
    if (l->loading() && !(l->loadingScreen && l->loadingScreen->activeInHierarchy())) o.loading = l->progress();
  // Banners are placed on the reference screen and scaled with the UI.
  auto& ads = engine.service<kit::AdNetwork>();
  float scale = engine::referenceScale(width, height);
  for (const kit::AdOverlay& a : ads.overlays()) {
    kit::AdRect r = kit::adRect(a, static_cast<int>(width / scale), static_cast<int>(height / scale));
    const PixelRect placed{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    o.banners.push_back(layOutBanner(
        metrics, {{placed.x, height - (placed.y + placed.height)}, {placed.x + placed.width, height - placed.y}},
        a.native));
    o.banners.back().rect = placed;
  }
  o.fullScreen = fullScreen.layOut(engine, metrics, width, height, uiMinimums(engine).touch);
  return o;
}

void apply(engine::Engine& engine, OverlayClick click) {
  if (click == OverlayClick::CloseInterstitial) engine.service<kit::AdNetwork>().close();
  if (click == OverlayClick::SkipVideo) engine.service<kit::VideoAds>().skip();
}

}  // namespace presentation
