// How an ad banner is drawn inside its rectangle: the advertiser's icon, the copy and the "Ad"
// badge. A banner large enough shows a headline over a tagline; on a small screen, where two
// lines would be too small to read, the headline alone takes both rows. The renderer draws this
// and the layout check judges it, so what is judged is what is drawn.
#pragma once

#include "presentation/render_list.h"
#include "presentation/text_layout.h"

namespace presentation {

/// The picture of a banner lying at `rect` (window pixels from the bottom left), its `rect` left
/// to the caller; `native` ads carry a headline and a tagline, the plain banner its own two
/// lines. The texts are left out when `metrics` is empty.
Overlays::Banner layOutBanner(const TextMetrics& metrics, const UiRect& rect, bool native);

/// Whether the lines of `text` lie inside its box, as drawn.
bool fitsItsBox(const TextMetrics& metrics, const UiText& text);

}  // namespace presentation
