// The UI list of a frame from the layout: each placed widget's picture, control state and text,
// the text wrapped and shrunk to its box with the font's metrics.
#pragma once

#include "presentation/text_layout.h"
#include "presentation/ui_layout.h"
#include "presentation/ui_list.h"

namespace presentation {

/// Fills `out` with the widgets of `layout`, in its drawing order.
void listUi(const UiLayout& layout, const TextMetrics& metrics, UiList& out);

}  // namespace presentation
