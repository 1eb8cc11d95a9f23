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
  const float scale = engine::referenceScale(width, height);
  const UiMinimums least = uiMinimums(engine);
  for (const kit::AdOverlay& a : ads.overlays()) {
    const UiRect r = placeBanner(a, metrics, width, height, scale, least.text);
    o.banners.push_back(layOutBanner(metrics, r, a.native, least.text));
    o.banners.back().rect = PixelRect{r.min.x, height - r.max.y, r.size().x, r.size().y};
  }
  o.fullScreen = fullScreen.layOut(engine, metrics, width, height, uiMinimums(engine).touch);
  return o;
}

void apply(engine::Engine& engine, OverlayClick click) {
  // `None` and `Swallowed` match neither test, so they leave both services alone.
  if (click == OverlayClick::CloseInterstitial) engine.service<kit::AdNetwork>().close();
  if (click == OverlayClick::SkipVideo) engine.service<kit::VideoAds>().skip();
}

}  // namespace presentation
