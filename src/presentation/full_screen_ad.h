// The full-screen ads as the player sees them: the interstitial's card with its close control, the
// video with its countdown and its skip control, laid out from the ad services' state with the
// font's metrics. Presses on them are found here too (UiPointer asks), so what is drawn is what is
// pressed; the renderer draws the layout and decides nothing.
#pragma once

#include <optional>
#include <string>

#include "presentation/render_list.h"
#include "presentation/text_layout.h"

namespace engine {
class Engine;
}

namespace presentation {

class FullScreenAds {
 public:
  /// The full-screen ad showing now on a `width` × `height` picture, or nothing; `touch` is the
  /// least side of a control's touch area in window pixels. Keeps when the video began.
  std::optional<Overlays::FullScreen> layOut(engine::Engine& engine, const TextMetrics& metrics, int width, int height,
                                             float touch);

 private:
  bool videoUp_ = false;
  double videoStart_ = 0.0;
  std::string videoPlacement_;
};

/// What a press at `point` asks of the ad as laid out: its close or skip, or nothing more
/// (swallowed: the game behind it gets no press).
OverlayClick clickOn(const Overlays::FullScreen& ad, glm::vec2 point);
/// What A or Enter asks of it: its control, where it can be pressed.
OverlayClick pressOf(const Overlays::FullScreen& ad);

}  // namespace presentation
