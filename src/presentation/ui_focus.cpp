#include "presentation/ui_focus.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/engine/ui.h"

namespace presentation {

namespace {
bool skipped(engine::SceneObject* o) {
  for (; o; o = o->parent())
    if (auto* l = o->getComponent<engine::RectLayout>(); l && l->skipFocus) return true;
  return false;
}

/// The controls a press could reach now, each where it sits.
std::vector<const PlacedWidget*> reachable(const UiLayout& layout) {
  std::vector<const PlacedWidget*> out;
  for (const PlacedWidget& w : layout.widgets())
    if (layout.controlAt(w.rect.center()) == &w && !skipped(w.object)) out.push_back(&w);
  return out;
}

const PlacedWidget* placed(const std::vector<const PlacedWidget*>& among, const engine::SceneObject* o) {
  for (const PlacedWidget* w : among)
    if (w->object == o) return w;
  return nullptr;
}

glm::vec2 directionOf(FocusStep s) {
  switch (s) {
    case FocusStep::Up:
      return {0, 1};
    case FocusStep::Down:
      return {0, -1};
    case FocusStep::Left:
      return {-1, 0};
    case FocusStep::Right:
      return {1, 0};
    case FocusStep::Press:
      break;
  }
  return {0, 0};
}
}  // namespace

void UiFocus::focus(const PlacedWidget* w) {
  if (engine::SceneObject* old = focused_.get())
    if (auto* l = old->getComponent<engine::RectLayout>()) l->focused = false;
  focused_ = engine::WeakRef<engine::SceneObject>(w ? w->object : nullptr);
  if (!w) return;
  last_ = w->rect.center();
  if (auto* l = w->object->getComponent<engine::RectLayout>()) l->focused = true;
}

void UiFocus::clear() { focus(nullptr); }

void UiFocus::refresh(const UiLayout& layout) {
  if (focused_.get() && !placed(reachable(layout), focused_.get())) clear();
}

void UiFocus::step(FocusStep s, const UiLayout& layout) {
  const std::vector<const PlacedWidget*> controls = reachable(layout);
  const PlacedWidget* here = placed(controls, focused_.get());
  if (!here) {
    // The first step shows the focus where the player can see it start.
    const glm::vec2 from = last_.value_or(layout.size() * 0.5f);
    const PlacedWidget* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const PlacedWidget* w : controls)
      if (float d = glm::length(w->rect.center() - from); d < best) best = d, nearest = w;
    focus(nearest);
    return;
  }
  engine::SceneObject* o = here->object;
  if (s == FocusStep::Press) {
    if (auto* b = o->getComponent<engine::Button>())
      b->click();
    else if (auto* t = o->getComponent<engine::Toggle>())
      t->flip();
    return;
  }
  if (auto* slider = o->getComponent<engine::Slider>(); slider && (s == FocusStep::Left || s == FocusStep::Right)) {
    float stepSize = (slider->maxValue - slider->minValue) / 20.0f;
    slider->slide(slider->value + (s == FocusStep::Right ? stepSize : -stepSize));
    return;
  }
  // The nearest control that way. One in line with this one (their sides overlap across the
  // step: the same row or column, whatever their widths) comes before any that is not; among
  // either, a sideways gap counts three times a straight distance.
  const glm::vec2 dir = directionOf(s), from = here->rect.center();
  const int across = dir.x != 0.0f ? 1 : 0;
  const PlacedWidget* next = nullptr;
  std::pair<bool, float> best{true, std::numeric_limits<float>::max()};
  for (const PlacedWidget* w : controls) {
    float along = glm::dot(w->rect.center() - from, dir);
    if (w == here || along < 1.0f) continue;
    float gap =
        std::max({0.0f, w->rect.min[across] - here->rect.max[across], here->rect.min[across] - w->rect.max[across]});
    std::pair<bool, float> score{gap > 0.0f, along + 3.0f * gap};
    if (score < best) best = score, next = w;
  }
  if (next) focus(next);
}

}  // namespace presentation
