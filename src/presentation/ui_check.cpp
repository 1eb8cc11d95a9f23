#include "presentation/ui_check.h"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"
#include "presentation/banner_copy.h"
#include "presentation/text_layout.h"

namespace presentation {

namespace {

// Starts at the parent, so an object is not its own ancestor.
bool isAncestor(const engine::SceneObject* maybe, const engine::SceneObject* o) {
  for (const engine::SceneObject* p = o->parent(); p; p = p->parent())
    if (p == maybe) return true;
  return false;
}

const engine::Text* shownText(const engine::SceneObject& o) {
  auto* t = o.getComponent<engine::Text>();
  return t && t->enabled() && !t->text.empty() ? t : nullptr;
}

// A picture at 0.05 alpha or less counts as absent: it neither covers a control nor hides what
// lies behind it.
bool shownImage(const engine::SceneObject& o) {
  auto* img = o.getComponent<engine::Image>();
  return img && img->enabled() && img->alpha > 0.05f;
}

// Where a widget leaves ink: a picture or a control fills its box, a text only its lines.
bool inkRect(const PlacedWidget& w, const UiLayout& layout, const TextMetrics& metrics, UiRect& out) {
  const engine::SceneObject& o = *w.object;
  if (shownImage(o) || usableControl(o) || o.getComponent<engine::Button>()) {
    out = w.rect;
    return true;
  }
  const engine::Text* t = shownText(o);
  if (!t) return false;
  TextLines lines = fitText(metrics, t->text, w.rect.size(), layout.textSize(t->fontSize));
  float x = t->align == engine::Text::Align::Left    ? w.rect.min.x
            : t->align == engine::Text::Align::Right ? w.rect.max.x - lines.widest
                                                     : w.rect.center().x - lines.widest * 0.5f;
  float y = w.rect.center().y - lines.height * 0.5f;
  out = {{x, y}, {x + lines.widest, y + lines.height}};
  return true;
}

bool holds(const UiRect& outer, const UiRect& inner) {
  return inner.min.x >= outer.min.x - kEdgeSlack && inner.max.x <= outer.max.x + kEdgeSlack &&
         inner.min.y >= outer.min.y - kEdgeSlack && inner.max.y <= outer.max.y + kEdgeSlack;
}

}  // namespace

std::vector<LayoutFault> checkLayout(engine::Engine& engine, const UiLayout& layout, const TextMetrics& metrics,
                                     int width, int height, bool adsShown) {
  std::vector<LayoutFault> faults;
  const std::vector<PlacedWidget>& widgets = layout.widgets();
  const float scale = layout.scale();
  const UiMinimums& least = layout.minimums();
  // A hair under the least size: a size computed to the least passes.
  const float leastText = least.text * 0.999f;
  const UiRect screen{{0.0f, 0.0f}, {float(width), float(height)}};

  // Controls before the last picture over the whole screen lie behind it; a full-screen ad hides them all.
  size_t firstReachable = 0;
  for (size_t i = 0; i < widgets.size(); ++i) {
    const UiRect& r = widgets[i].rect;
    if (shownImage(*widgets[i].object) && r.min.x <= kEdgeSlack && r.min.y <= kEdgeSlack &&
        r.max.x >= width - kEdgeSlack && r.max.y >= height - kEdgeSlack)
      firstReachable = i + 1;
  }
  auto& ads = engine.service<kit::AdNetwork>();
  const bool fullScreenAd = adsShown && (ads.showingInterstitial() || engine.service<kit::VideoAds>().showingVideo());
  if (fullScreenAd) firstReachable = widgets.size();

  std::vector<std::pair<std::string, UiRect>> banners;
  std::vector<LayoutFault> bannerFaults;
  for (const kit::AdOverlay& o : adsShown ? ads.overlays() : std::vector<kit::AdOverlay>{}) {
    const UiRect rect = placeBanner(o, metrics, width, height, scale, least.text);
    banners.push_back({"ad banner " + o.instance, rect});
    // The copy as the renderer draws it: shrunk as far as it reads, and no further.
    const Overlays::Banner picture = layOutBanner(metrics, rect, o.native, least.text);
    if (!std::all_of(picture.texts.begin(), picture.texts.end(),
                     [&](const UiText& t) { return fitsItsBox(metrics, t); }))
      bannerFaults.push_back({"text too big", banners.back().first, {}});
    else if (std::any_of(picture.texts.begin(), picture.texts.end(), [&](const UiText& t) {
               // The icon's letter is a logo's, not copy to read.
               return size_t(&t - picture.texts.data()) != kBannerIconLetter && t.size < leastText;
             }))
      bannerFaults.push_back({"text too small", banners.back().first, {}});
  }

  for (size_t i = 0; i < widgets.size(); ++i) {
    const PlacedWidget& w = widgets[i];
    const engine::SceneObject& o = *w.object;
    if (const engine::Text* t = shownText(o)) {
      // A control's label reads as one line: it may not wrap.
      const engine::SceneObject* owner = o.parent();
      const bool label = owner && (owner->getComponent<engine::Button>() || owner->getComponent<engine::Toggle>());
      const float wrapWidth = label ? std::numeric_limits<float>::max() : w.rect.size().x;
      const auto fits = [&](float size) {
        const TextLines lines = wrapText(metrics, t->text, wrapWidth, size);
        return lines.widest <= w.rect.size().x + kEdgeSlack && lines.height <= w.rect.size().y + kEdgeSlack;
      };
      // Raised to the least size that reads, a text its box cannot hold is drawn shrunk below it.
      const float own = t->fontSize * scale, size = layout.textSize(t->fontSize);
      if (!fits(size)) faults.push_back({size > own && fits(own) ? "text too small" : "text too big", o.path(), {}});
    }
    // A control or text laid out on a panel and drawn over its edge: the panel could not grow to
    // hold it.
    if (UiRect ink; w.panel >= 0 && (usableControl(o) || shownText(o)) && inkRect(w, layout, metrics, ink) &&
                    !holds(widgets[static_cast<size_t>(w.panel)].rect, ink))
      faults.push_back({"out of its panel", o.path(), widgets[static_cast<size_t>(w.panel)].object->path()});
    if (w.rect.min.x < -kEdgeSlack || w.rect.min.y < -kEdgeSlack || w.rect.max.x > screen.max.x + kEdgeSlack ||
        w.rect.max.y > screen.max.y + kEdgeSlack)
      faults.push_back({"off screen", o.path(), {}});
    // A banner lies over every widget: a text it hides (a screen's title) is not read. A control's
    // label goes with its control, which is judged below.
    const engine::SceneObject* owner = o.parent();
    const bool label = owner && (owner->getComponent<engine::Button>() || owner->getComponent<engine::Toggle>());
    if (UiRect ink;
        i >= firstReachable && shownText(o) && !usableControl(o) && !label && inkRect(w, layout, metrics, ink))
      for (const auto& [name, rect] : banners)
        if (overlapping(ink, rect)) faults.push_back({"text covered", o.path(), name});
    if (i < firstReachable || !usableControl(o)) continue;
    for (size_t j = i + 1; j < widgets.size(); ++j) {
      const PlacedWidget& above = widgets[j];
      if (isAncestor(&o, above.object) || isAncestor(above.object, &o)) continue;
      UiRect ink;
      if (!inkRect(above, layout, metrics, ink)) continue;
      const bool control = usableControl(*above.object);
      if (overlapping(w.rect, ink)) {
        faults.push_back({control ? "controls overlap" : "control covered", o.path(), above.object->path()});
      } else if (control && least.touch > 0.0f && overlapping(w.touchArea, above.touchArea)) {
        // Drawn apart but nearer than a finger: a press between them may land on either.
        faults.push_back({"too small to touch", o.path(), above.object->path()});
      }
    }
    for (const auto& [name, rect] : banners)
      if (overlapping(w.rect, rect)) faults.push_back({"control covered", o.path(), name});
  }
  // The banners are drawn over every widget.
  faults.insert(faults.end(), bannerFaults.begin(), bannerFaults.end());
  return faults;
}

}  // namespace presentation
