// Layout faults of what is on screen now: a text bigger than its box (a control's label on one
// line; an ad banner's copy that cannot shrink to fit and still read), two usable controls on
// top of each other, a usable control under another visible widget (or an ad banner), a text
// under an ad banner, a control or text drawn over the edge of its panel, a widget partly off
// screen; on a touch screen also a control whose touch area of a finger's size is not
// its own, and text drawn smaller than an eye reads at arm's length. Controls behind a full-screen
// picture (a panel over the whole screen, a dialog's backdrop) or behind a full-screen ad cannot
// be reached, so they are not judged.
#pragma once

#include <string>
#include <vector>

#include "presentation/text_layout.h"
#include "presentation/ui_layout.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace presentation {

struct LayoutFault {
  /// "text too big", "controls overlap", "control covered", "text covered" (by an ad banner),
  /// "out of its panel" (drawn over the edge of the picture it lies in), "off screen", and on a
  /// touch screen
  /// "too small to touch" and "text too small".
  std::string fault;
  /// Object path of the widget at fault (names joined by '/' from its root).
  std::string widget;
  /// The other widget (overlap, cover): a path, or "ad banner <instance>"; else empty.
  std::string other;
};

/// The faults of `layout`, computed for a window of width x height pixels, in drawing order; the
/// touch screen's faults where the layout keeps its least sizes (UiLayout::minimums). Without
/// `adsShown` the engine's ads run unseen (a hunt watched again) and are not judged.
std::vector<LayoutFault> checkLayout(engine::Engine& engine, const UiLayout& layout, const TextMetrics& metrics,
                                     int width, int height, bool adsShown = true);

}  // namespace presentation
