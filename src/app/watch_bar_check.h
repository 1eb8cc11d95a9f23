// The layout check of the bar over a hunt watched again, in the words of `ui check`: a label that
// does not fit its box or is drawn below the least size, two controls whose touch areas meet, a
// piece off the window, and the watched screen's texts and controls the bar lies over.
#pragma once

#include <vector>

#include "backends/gl/watch_bar.h"
#include "presentation/ui_check.h"
#include "presentation/ui_layout.h"

namespace wildpath {

/// The faults of `bar` laid out (layOutWatchBar) on a `width` × `height` window over the watched
/// screen's `under`; its pieces are named "WatchBar/<piece>", and it is "watch bar" as the other.
std::vector<presentation::LayoutFault> watchBarFaults(const std::vector<backends::WatchBarPiece>& bar,
                                                      const presentation::UiLayout& under,
                                                      const presentation::TextMetrics& metrics, int width, int height,
                                                      float leastText);

}  // namespace wildpath
