/*
 * Checks a playback bar laid over a watched screen and returns a fault for each problem found.
 * Each piece is tested for its label, its place on the screen and its clashes with the pieces
 * after it. The bar's whole box is then held against the widgets beneath it.
 */
#include "app/watch_bar_check.h"

#include <string>

#include "platform/engine/ui.h"
#include "presentation/banner_copy.h"
#include "presentation/text_layout.h"

namespace wildpath {

std::vector<presentation::LayoutFault> watchBarFaults(const std::vector<backends::WatchBarPiece>& bar,
                                                      const presentation::UiLayout& under,
                                                      const presentation::TextMetrics& metrics, int width, int height,
                                                      float leastText) {
  std::vector<presentation::LayoutFault> faults;
  const presentation::UiRect screen{{0.0f, 0.0f}, {float(width), float(height)}};
  for (size_t i = 0; i < bar.size(); ++i) {
    const backends::WatchBarPiece& p = bar[i];
    const std::string name = "WatchBar/" + p.name;
    if (!p.label.lines.empty()) {
      // A label that overflows is reported only as too big; its size is compared with the least
      // one, less a small rounding margin, only when it fits.
      if (!presentation::fitsItsBox(metrics, p.label))
        faults.push_back({"text too big", name, {}});
      else if (p.label.size < leastText * 0.999f)
        faults.push_back({"text too small", name, {}});
    }
    if (p.rect.min.x < -presentation::kEdgeSlack || p.rect.min.y < -presentation::kEdgeSlack ||
        p.rect.max.x > screen.max.x + presentation::kEdgeSlack ||
        p.rect.max.y > screen.max.y + presentation::kEdgeSlack)
      faults.push_back({"off screen", name, {}});
    if (p.control == backends::WatchControl::None) continue;
    // Starting after i visits each pair once. Touch areas that meet while the drawn boxes stay
    // apart mean the controls are too small to touch.
    for (size_t j = i + 1; j < bar.size(); ++j)
      if (bar[j].control != backends::WatchControl::None && presentation::overlapping(p.touchArea, bar[j].touchArea))
        faults.push_back({presentation::overlapping(p.rect, bar[j].rect) ? "controls overlap" : "too small to touch",
                          name, "WatchBar/" + bar[j].name});
  }
  // What of the watched screen the bar hides: its first piece is the bar's whole box.
  if (bar.empty()) return faults;
  for (const presentation::PlacedWidget& w : under.widgets()) {
    const engine::SceneObject& o = *w.object;
    const auto* text = o.getComponent<engine::Text>();
    const bool shown = text && text->enabled() && !text->text.empty();
    // A usable control that also shows text gives one fault, as a covered control.
    if ((shown || presentation::usableControl(o)) && presentation::overlapping(w.rect, bar.front().rect))
      faults.push_back({presentation::usableControl(o) ? "control covered" : "text covered", o.path(), "watch bar"});
  }
  return faults;
}

}  // namespace wildpath
