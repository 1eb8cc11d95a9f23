#include "platform/kit/touch_area.h"

namespace kit {

namespace {
// The point the area rules work in: x as reported, y measured down from the top edge.
engine::Vec2 screenDown(const engine::Touch& t, const engine::Input& input) {
  return {t.position.x, static_cast<float>(input.screenHeight()) - t.position.y};
}

// The touches inside the area, in screen-down pixels: one that went down this frame sets the anchor,
// any other becomes the last point and goes to `moved`, which may move the anchor.
template <class Moved>
void followTouches(const TouchArea& area, const engine::Input& input, engine::Vec2& anchor, engine::Vec2& last,
                   Moved moved) {
  for (const engine::Touch& t : input.touches()) {
    if (!area.contains(t.position)) continue;
    engine::Vec2 p = screenDown(t, input);
    if (t.phase == engine::TouchPhase::Began) {
      anchor = last = p;
      continue;
    }
    last = p;
    moved(p);
  }
}
}  // namespace

bool TouchArea::contains(engine::Vec2 p) const { return p.x >= x_ && p.x <= x_ + w_ && p.y >= y_ && p.y <= y_ + h_; }

bool TouchArea::press(const engine::Input& input) const {
  for (const engine::Touch& t : input.touches()) {
    if (!contains(t.position)) continue;
    if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Stationary) return true;
  }
  return false;
}

engine::Vec2 TouchArea::direction(const engine::Input& input) {
  engine::Vec2 sum(0.0f);
  followTouches(*this, input, anchor_, last_,
                [&](engine::Vec2 p) { sum += engine::Vec2(p.x - anchor_.x, -(p.y - anchor_.y)); });
  return engine::normalizedOrZero(sum);
}

engine::Vec2 TouchArea::drag(const engine::Input& input) {
  engine::Vec2 result(0.0f);
  followTouches(*this, input, anchor_, last_, [&](engine::Vec2 p) {
    result = p - anchor_;
    anchor_ += 0.5f * (p - anchor_);
  });
  return result;
}

engine::Value toValue(const TouchArea& area) {
  return engine::Value::makeList({area.x(), area.y(), area.width(), area.height()});
}

bool fromValue(const engine::Value& v, TouchArea& out) {
  if (v.kind != engine::Value::Kind::List || v.list.size() != 4) return false;
  double r[4];
  for (int k = 0; k < 4; ++k)
    if (!v.list[k].asNumber(r[k])) return false;
  out = TouchArea(float(r[0]), float(r[1]), float(r[2]), float(r[3]));
  return true;
}

}  // namespace kit
