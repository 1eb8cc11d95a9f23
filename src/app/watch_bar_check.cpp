#include "app/watch_bar_check.h"

#include <string>

#include "platform/engine/ui.h"
#include "presentation/banner_copy.h"
#include "presentation/text_layout.h"

namespace wildpath {

namespace {

constexpr float kSlack = 0.5f;

bool overlaps(const presentation::UiRect& a, const presentation::UiRect& b) {
  return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
         b.min.y < a.max.y - kSlack;
}

bool usableControl(const engine::SceneObject& o) {
  if (auto* b = o.getComponent<engine::Button>(); b && b->usable()) return true;
  if (auto* t = o.getComponent<engine::Toggle>(); t && t->usable()) return true;
  if (auto* s = o.getComponent<engine::Slider>(); s && s->usable()) return true;
  return false;
}

}  // namespace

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
      if (!presentation::fitsItsBox(metrics, p.label))
        faults.push_back({"text too big", name, {}});
      else if (p.label.size < leastText * 0.999f)
        faults.push_back({"text too small", name, {}});
    }
    if (p.rect.min.x < -kSlack || p.rect.min.y < -kSlack || p.rect.max.x > screen.max.x + kSlack ||
        p.rect.max.y > screen.max.y + kSlack)
      faults.push_back({"off screen", name, {}});
    if (p.control == backends::WatchControl::None) continue;
    for (size_t j = i + 1; j < bar.size(); ++j)
      if (bar[j].control != backends::WatchControl::None && overlaps(p.touchArea, bar[j].touchArea))
        faults.push_back({overlaps(p.rect, bar[j].rect) ? "controls overlap" : "too small to touch", name,
                          "WatchBar/" + bar[j].name});
  }
  // What of the watched screen the bar hides: its first piece is the bar's whole box.
  if (bar.empty()) return faults;
  for (const presentation::PlacedWidget& w : under.widgets()) {
    const engine::SceneObject& o = *w.object;
    const auto* text = o.getComponent<engine::Text>();
    const bool shown = text && text->enabled() && !text->text.empty();
    if ((shown || usableControl(o)) && overlaps(w.rect, bar.front().rect))
      faults.push_back({usableControl(o) ? "control covered" : "text covered", o.path(), "watch bar"});
  }
  return faults;
}

}  // namespace wildpath
