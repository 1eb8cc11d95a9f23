// How an ad banner is drawn inside its rectangle: the advertiser's icon, the copy and the "Ad"
// badge. A banner large enough shows a headline over a tagline; on a small screen, where two
// lines would be too small to read, the headline alone takes both rows. The renderer draws this
// and the layout check judges it, so what is judged is what is drawn.
#pragma once

#include <cstddef>

#include "presentation/render_list.h"
#include "presentation/text_layout.h"

namespace kit {
struct AdOverlay;
}

namespace presentation {

/// Where a banner's picture keeps the icon's letter among its texts (Overlays::Banner::texts): a
/// logo, drawn at the icon's size, not copy that must read.
inline constexpr size_t kBannerIconLetter = 0;

/// The picture of a banner lying at `rect` (window pixels from the bottom left), its `rect` left
/// to the caller; `native` ads carry a headline and a tagline, the plain banner its own two
/// lines, none smaller than `leastText` pixels where it is more than a glyph's least. The texts
/// are left out when `metrics` is empty.
Overlays::Banner layOutBanner(const TextMetrics& metrics, const UiRect& rect, bool native, float leastText = 0.0f);

/// Where a banner lies on a `width` × `height` window (pixels from the bottom left): placed on the
/// reference screen and scaled with the UI (`scale` window pixels a reference pixel), and on a
/// touch screen grown as far as its copy needs to be drawn at `leastText` pixels.
UiRect placeBanner(const kit::AdOverlay& ad, const TextMetrics& metrics, int width, int height, float scale,
                   float leastText);

/// Whether the lines of `text` lie inside its box, as drawn.
bool fitsItsBox(const TextMetrics& metrics, const UiText& text);

}  // namespace presentation
