// The platform's services as the overlays show them: the scene loader's progress, the ad
// network's banners and interstitial, the video ad; and a click on them handed back.
#pragma once

#include <vector>

#include "presentation/full_screen_ad.h"
#include "presentation/render_list.h"
#include "presentation/text_layout.h"

namespace engine {
class Engine;
}
namespace kit {
class SceneLoader;
}

namespace presentation {

/// The overlays of a `width` × `height` picture; `loaders` are the scene's loaders on active
/// objects, `metrics` the font's the ads' copy is laid out with, `fullScreen` what the full-screen
/// ads keep from one picture to the next.
Overlays overlaysOf(engine::Engine& engine, const std::vector<const kit::SceneLoader*>& loaders,
                    const TextMetrics& metrics, int width, int height, FullScreenAds& fullScreen);
/// Do what a click on the overlays asked (close the interstitial, skip the video).
void apply(engine::Engine& engine, OverlayClick click);

}  // namespace presentation
