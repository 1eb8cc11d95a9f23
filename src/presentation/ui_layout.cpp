#include "presentation/ui_layout.h"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace presentation {

namespace {
bool usableControl(engine::SceneObject* o) {
  if (auto* b = o->getComponent<engine::Button>(); b && b->usable()) return true;
  if (auto* t = o->getComponent<engine::Toggle>(); t && t->usable()) return true;
  if (auto* s = o->getComponent<engine::Slider>(); s && s->usable()) return true;
  return false;
}

// A line's height as a multiple of its pixel size (the font's ascent and descent, and a margin).
constexpr float kOneLine = 1.25f;
}  // namespace

UiMinimums uiMinimums(engine::Engine& engine) {
  const float pixels = engine::leastSizePixels(engine);
  return {engine::kTouchCssPixels * pixels, engine::kTextCssPixels * pixels};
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
  // Parents come before their children in the index, so each parent's rectangle is there when its
  // children are placed in it; an inactive parent's children are inactive too.
  rects_.resize(index.laid.size());
  for (size_t i = 0; i < index.laid.size(); ++i) {
    const SceneIndex::Laid& e = index.laid[i];
    if (!e.object->activeInHierarchy()) continue;
    const UiRect& parent = e.parent < 0 ? screen : rects_[static_cast<size_t>(e.parent)];
    // The engine's own placement, which the touch controls' areas follow too.
    const engine::ScreenRect placed = engine::placeRect(*e.layout, {parent.min, parent.max}, scale_);
    UiRect& here = rects_[i];
    here.min = placed.min;
    here.max = placed.max;
    // A label's box holds a line at the least size text is drawn at (its children follow).
    if (minimums_.text > 0.0f && !usableControl(e.object))
      if (const auto* t = e.object->getComponent<engine::Text>(); t && t->enabled() && !t->text.empty()) {
        const float grow = std::max(0.0f, minimums_.text * kOneLine - here.size().y) * 0.5f;
        here.min.y -= grow;
        here.max.y += grow;
      }
    widgets_.push_back(
        {e.object, engine::WeakRef<engine::SceneObject>(e.object), here, grownTo(here, minimums_.touch), e.depth});
  }
}

const PlacedWidget* UiLayout::controlAt(glm::vec2 p) const {
  // Missing a control's drawing by a little still presses it, when its touch area holds the point:
  // the nearest such control above anything that hides it.
  const PlacedWidget* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    if (!it->watch) continue;
    if (!it->rect.contains(p)) {
      if (it->touchArea.contains(p) && usableControl(it->object)) {
        const glm::vec2 outside = glm::max(glm::max(it->rect.min - p, p - it->rect.max), glm::vec2(0.0f));
        if (const float d = glm::length(outside); d < nearestDistance) nearest = &*it, nearestDistance = d;
      }
      continue;
    }
    // A label or icon inside a control counts as the control.
    for (engine::SceneObject* o = it->object; o; o = o->parent())
      if (const PlacedWidget* w = usableControl(o) ? find(o) : nullptr) return w;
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
