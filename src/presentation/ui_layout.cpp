#include "presentation/ui_layout.h"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace presentation {

namespace {

// A line's height as a multiple of its pixel size (the font's ascent and descent, and a margin).
constexpr float kOneLine = 1.25f;
// A pixel of room past a text's measured width, so a box grown to it holds it after rounding.
constexpr float kSlack = 1.0f;
}  // namespace

UiMinimums uiMinimums(engine::Engine& engine) {
  const float pixels = engine::leastSizePixels(engine);
  return {engine::kTouchCssPixels * pixels, engine::kTextCssPixels * pixels};
}

bool usableControl(const engine::SceneObject& o) {
  if (auto* b = o.getComponent<engine::Button>(); b && b->usable()) return true;
  if (auto* t = o.getComponent<engine::Toggle>(); t && t->usable()) return true;
  if (auto* s = o.getComponent<engine::Slider>(); s && s->usable()) return true;
  return false;
}

bool overlapping(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x - kEdgeSlack && b.min.x < a.max.x - kEdgeSlack && a.min.y < b.max.y - kEdgeSlack &&
         b.min.y < a.max.y - kEdgeSlack;
}

UiRect grownTo(const UiRect& r, float least) {
  const glm::vec2 grow = glm::max(glm::vec2(least) - r.size(), glm::vec2(0.0f)) * 0.5f;
  return {r.min - grow, r.max + grow};
}

float UiLayout::textSize(float fontSize) const { return std::max(fontSize * scale_, minimums_.text); }

void UiLayout::compute(engine::Engine& engine, int width, int height) {
  index_.refresh(engine);
  compute(engine, index_, width, height);
}

void UiLayout::compute(engine::Engine& engine, const SceneIndex& index, int width, int height) {
  widgets_.clear();
  minimums_ = uiMinimums(engine);
  scale_ = engine::referenceScale(width, height);
  size_ = {float(width), float(height)};
  const UiRect screen{{0.0f, 0.0f}, {float(width), float(height)}};
  const size_t count = index.laid.size();
  // A button widens to hold its label at the size it is drawn at; known before the button is
  // placed, so the label and the rest of its children are placed in the wider button.
  widen_.assign(count, 0.0f);
  for (size_t i = 0; i < count; ++i) {
    const SceneIndex::Laid& e = index.laid[i];
    if (e.parent < 0 || !e.object->activeInHierarchy() || e.layout->fill) continue;
    const SceneIndex::Laid& owner = index.laid[static_cast<size_t>(e.parent)];
    if (!owner.object->getComponent<engine::Button>()) continue;
    if (const engine::Text* t = shownText(*e.object); t && textSize(t->fontSize) > t->fontSize * scale_) {
      const float need = wrapText(metrics_, t->text, std::numeric_limits<float>::max(), textSize(t->fontSize)).widest;
      const float extra = need + kSlack - e.layout->size.x * scale_;
      widen_[static_cast<size_t>(e.parent)] = std::max(widen_[static_cast<size_t>(e.parent)], extra);
    }
  }
  lineUp(index);
  pushes_.clear();
  // Parents come before their children in the index, so each parent's rectangle is there when its
  // children are placed in it; an inactive parent's children are inactive too.
  rects_.resize(count);
  placed_.resize(count);
  widgetOf_.assign(count, -1);
  for (size_t i = 0; i < count; ++i) {
    const SceneIndex::Laid& e = index.laid[i];
    if (!e.object->activeInHierarchy()) continue;
    const UiRect& parent = e.parent < 0 ? screen : rects_[static_cast<size_t>(e.parent)];
    // The engine's own placement, which the touch controls' areas follow too.
    const engine::ScreenRect placed = engine::placeRect(*e.layout, {parent.min, parent.max}, scale_);
    UiRect& here = rects_[i];
    here.min = placed.min;
    here.max = placed.max;
    placed_[i] = here;
    if (inLine_[i]) {
      here.min.x += shift_[i];
      here.max.x += shift_[i] + widen_[i];
    } else if (widen_[i] > 0.0f) {
      // About its pivot: the edge it is anchored by stays where it is.
      const float pivot = e.layout->fill ? 0.5f : e.layout->pivot.x;
      here.min.x -= widen_[i] * pivot;
      here.max.x += widen_[i] * (1.0f - pivot);
    }
    // What stands right of a label on its line moves over by as much as the label grew that way.
    for (const Push& p : pushes_)
      if (p.parent == e.parent && here.min.x >= p.from - kSlack && here.min.y < p.top && p.bottom < here.max.y) {
        here.min.x += p.by;
        here.max.x += p.by;
      }
    if (const engine::Text* t = shownText(*e.object); t && !usableControl(*e.object)) {
      const float right = here.max.x;
      growToText(here, *t, e, parent, screen, index);
      if (here.max.x > right + kSlack && t->align == engine::Text::Align::Left)
        pushes_.push_back({e.parent, here.min.y, here.max.y, right, here.max.x - right});
    }
    widgetOf_[i] = int(widgets_.size());
    widgets_.push_back(
        {e.object, engine::WeakRef<engine::SceneObject>(e.object), here, grownTo(here, minimums_.touch), e.depth});
  }
  holdWidened(index, screen);
}

// A widget's panel is the last picture drawn before it that held it as laid out: an ancestor, or
// a picture beside one (a dialog's box on its backdrop). The panel grows to hold what was widened
// past its edge (a row of buttons grown to their larger labels), as far as the screen allows; only
// the picture grows, what it holds stays where it was placed. A panel comes before what it holds,
// so going backwards an inner panel has grown before the panel round it is judged.
void UiLayout::holdWidened(const SceneIndex& index, const UiRect& screen) {
  const auto holds = [](const UiRect& outer, const UiRect& inner) {
    return inner.min.x >= outer.min.x - kSlack && inner.max.x <= outer.max.x + kSlack &&
           inner.min.y >= outer.min.y - kSlack && inner.max.y <= outer.max.y + kSlack;
  };
  const auto within = [&](int maybe, int entry) {
    for (int p = entry; p >= 0; p = index.laid[static_cast<size_t>(p)].parent)
      if (p == maybe) return true;
    return false;
  };
  std::vector<int> entryOf(widgets_.size());
  for (size_t i = 0; i < widgetOf_.size(); ++i)
    if (widgetOf_[i] >= 0) entryOf[static_cast<size_t>(widgetOf_[i])] = int(i);
  for (size_t w = 0; w < widgets_.size(); ++w) {
    const engine::SceneObject& o = *widgets_[w].object;
    const auto* t = o.getComponent<engine::Text>();
    if (!usableControl(o) && !(t && t->enabled() && !t->text.empty()) && !panelPicture(o)) continue;
    const int entry = entryOf[w];
    for (size_t j = w; j-- > 0;) {
      const int other = entryOf[j];
      const int otherParent = index.laid[static_cast<size_t>(other)].parent;
      if (panelPicture(*widgets_[j].object) &&
          (within(other, entry) || (otherParent >= 0 && within(otherParent, entry))) &&
          holds(placed_[static_cast<size_t>(other)], placed_[static_cast<size_t>(entry)])) {
        widgets_[w].panel = int(j);
        break;
      }
    }
  }
  for (size_t w = widgets_.size(); w-- > 0;) {
    if (widgets_[w].panel < 0) continue;
    const UiRect& now = widgets_[w].rect;
    PlacedWidget& panel = widgets_[static_cast<size_t>(widgets_[w].panel)];
    // Past an edge, the panel keeps the margin it was laid out with there.
    const UiRect& was = placed_[static_cast<size_t>(entryOf[w])];
    const UiRect& room = placed_[static_cast<size_t>(entryOf[static_cast<size_t>(widgets_[w].panel)])];
    const glm::vec2 low =
        glm::mix(panel.rect.min, now.min - (was.min - room.min), glm::vec2(glm::lessThan(now.min, panel.rect.min)));
    const glm::vec2 high =
        glm::mix(panel.rect.max, now.max + (room.max - was.max), glm::vec2(glm::greaterThan(now.max, panel.rect.max)));
    const UiRect grown{glm::max(glm::min(panel.rect.min, low), screen.min),
                       glm::min(glm::max(panel.rect.max, high), screen.max)};
    if (grown == panel.rect) continue;
    panel.rect = grown;
    panel.touchArea = grownTo(grown, minimums_.touch);
  }
}

// Buttons side by side in one parent (a dialog's row of choices) keep their gaps when some of them
// widen: each moves over by what those left of it grew, and the line stays about its middle.
void UiLayout::lineUp(const SceneIndex& index) {
  const size_t count = index.laid.size();
  shift_.assign(count, 0.0f);
  inLine_.assign(count, false);
  if (std::none_of(widen_.begin(), widen_.end(), [](float w) { return w > 0.0f; })) return;
  struct Span {
    size_t entry;
    float left, right, bottom, top;
  };
  std::vector<std::vector<Span>> lines;
  std::vector<int> lineParent;
  for (size_t i = 0; i < count; ++i) {
    const SceneIndex::Laid& e = index.laid[i];
    if (e.layout->fill || !e.object->getComponent<engine::Button>() || !e.object->activeInHierarchy()) continue;
    // In the parent's reference pixels from the common anchor: only lines of one anchor are compared.
    const engine::RectLayout& l = *e.layout;
    const Span s{i, l.offset.x - l.pivot.x * l.size.x, l.offset.x + (1.0f - l.pivot.x) * l.size.x,
                 l.offset.y - l.pivot.y * l.size.y, l.offset.y + (1.0f - l.pivot.y) * l.size.y};
    size_t at = 0;
    for (; at < lines.size(); ++at) {
      const Span& first = lines[at].front();
      if (lineParent[at] == e.parent && index.laid[first.entry].layout->anchor == l.anchor && s.bottom < first.top &&
          first.bottom < s.top)
        break;
    }
    if (at == lines.size()) {
      lines.emplace_back();
      lineParent.push_back(e.parent);
    }
    lines[at].push_back(s);
  }
  for (std::vector<Span>& line : lines) {
    if (line.size() < 2) continue;
    std::sort(line.begin(), line.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    float total = 0.0f;
    bool apart = true;
    for (size_t k = 0; k < line.size(); ++k) {
      total += widen_[line[k].entry];
      if (k > 0 && line[k].left < line[k - 1].right) apart = false;
    }
    if (!apart || total <= 0.0f) continue;
    float before = 0.0f;
    for (const Span& s : line) {
      shift_[s.entry] = before - total * 0.5f;
      inLine_[s.entry] = true;
      before += widen_[s.entry];
    }
  }
}

bool UiLayout::panelPicture(const engine::SceneObject& o) const {
  if (usableControl(o)) return false;
  const auto* img = o.getComponent<engine::Image>();
  return img && img->enabled() && img->alpha > 0.05f;
}

const engine::Text* UiLayout::shownText(const engine::SceneObject& o) const {
  if (minimums_.text <= 0.0f) return nullptr;
  const auto* t = o.getComponent<engine::Text>();
  return t && t->enabled() && !t->text.empty() ? t : nullptr;
}

// A label's box holds its text at the size it is drawn at: a line's height at least, and as wide
// as its lines need, within its parent (or the screen, for a label beside its parent), before it
// is let grow taller; a paragraph grows taller first. A control's label reads as one line.
void UiLayout::growToText(UiRect& box, const engine::Text& t, const SceneIndex::Laid& e, const UiRect& parent,
                          const UiRect& screen, const SceneIndex& index) const {
  const float size = textSize(t.fontSize);
  const auto growHeight = [&](float need) {
    const float grow = std::max(0.0f, need - box.size().y) * 0.5f;
    box.min.y -= grow;
    box.max.y += grow;
  };
  growHeight(size * kOneLine);
  // A text at its own size is the box's to hold.
  if (metrics_.empty() || size <= t.fontSize * scale_) return;
  const engine::SceneObject* owner = e.parent < 0 ? nullptr : index.laid[static_cast<size_t>(e.parent)].object;
  const bool label = owner && (owner->getComponent<engine::Button>() || owner->getComponent<engine::Toggle>());
  const float unwrapped = std::numeric_limits<float>::max();
  const auto fits = [&](float w) {
    const TextLines lines = wrapText(metrics_, t.text, label ? unwrapped : w, size);
    return lines.widest <= w && lines.height <= box.size().y;
  };
  if (fits(box.size().x)) return;
  // Grown past the screen's edge (a help text along the bottom), it moves back in.
  const auto keepOnScreen = [&] {
    const float below = std::max(0.0f, screen.min.y - box.min.y), above = std::max(0.0f, box.max.y - screen.max.y);
    box.min.y += below - above;
    box.max.y += below - above;
  };
  // A paragraph (lines wrapped at its own size) grows taller first, as far as the screen allows.
  if (!label && wrapText(metrics_, t.text, box.size().x, t.fontSize * scale_).lines.size() > 1) {
    const TextLines lines = wrapText(metrics_, t.text, box.size().x, size);
    if (lines.widest <= box.size().x && lines.height + kSlack <= screen.size().y) {
      growHeight(lines.height + kSlack);
      keepOnScreen();
      return;
    }
  }
  const bool inside = box.min.x >= parent.min.x - kSlack && box.max.x <= parent.max.x + kSlack;
  const UiRect& room = inside ? parent : screen;
  const float need = wrapText(metrics_, t.text, unwrapped, size).widest + kSlack;
  // The side it is aligned to stays; a centred text widens both ways.
  const float extra = std::max(0.0f, need - box.size().x);
  if (t.align == engine::Text::Align::Left) {
    box.max.x = std::max(box.max.x, std::min(box.max.x + extra, room.max.x));
  } else if (t.align == engine::Text::Align::Right) {
    box.min.x = std::min(box.min.x, std::max(box.min.x - extra, room.min.x));
  } else {
    const float half =
        std::min({extra * 0.5f, std::max(0.0f, box.min.x - room.min.x), std::max(0.0f, room.max.x - box.max.x)});
    box.min.x -= half;
    box.max.x += half;
  }
  if (label) return;
  growHeight(wrapText(metrics_, t.text, box.size().x, size).height + kSlack);
  keepOnScreen();
}

const PlacedWidget* UiLayout::controlAt(glm::vec2 p) const {
  // Missing a control's drawing by a little still presses it, when its touch area holds the point:
  // the nearest such control above anything that hides it.
  const PlacedWidget* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    if (!it->watch) continue;
    if (!it->rect.contains(p)) {
      if (it->touchArea.contains(p) && usableControl(*it->object)) {
        const glm::vec2 outside = glm::max(glm::max(it->rect.min - p, p - it->rect.max), glm::vec2(0.0f));
        if (const float d = glm::length(outside); d < nearestDistance) nearest = &*it, nearestDistance = d;
      }
      continue;
    }
    // A label or icon inside a control counts as the control.
    for (engine::SceneObject* o = it->object; o; o = o->parent())
      if (const PlacedWidget* w = usableControl(*o) ? find(o) : nullptr) return w;
    // A visible picture that is no control (a dialog's backdrop) keeps clicks from what lies below.
    if (auto* img = it->object->getComponent<engine::Image>(); img && img->enabled() && img->alpha > 0.05f)
      return nearest;
  }
  return nearest;
}

const PlacedWidget* UiLayout::find(const engine::SceneObject* o) const {
  for (const PlacedWidget& w : widgets_)
    if (w.object == o) return &w;
  return nullptr;
}

}  // namespace presentation
