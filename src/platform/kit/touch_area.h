// A fixed screen rectangle polled for touches: press, stick direction and smoothed drag.
//
// Touch positions arrive from the engine in pixels with y upward. The anchor and the last point
// are kept in "screen-down" pixels, (touch x, screen height - touch y), so a drag reads y downward
// and a stick direction flips it back upward.
#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/value.h"

namespace kit {

class TouchArea {
 public:
  TouchArea() = default;
  /// Rectangle in pixels, origin bottom left, y upward; anchor and last point start at (0, 0).
  TouchArea(float x, float y, float width, float height) : x_(x), y_(y), w_(width), h_(height) {}

  /// A touch inside the area that began or rests this frame.
  bool press(const engine::Input& input) const;
  /// Stick direction from where the finger went down, length 1 (or zero), y upward.
  engine::Vec2 direction(const engine::Input& input);
  /// Offset of the finger from an anchor that trails it by half the gap each frame, y downward.
  engine::Vec2 drag(const engine::Input& input);

  /// Inside the rectangle, all four edges included (engine touch coordinates, y upward).
  bool contains(engine::Vec2 p) const;
  float x() const { return x_; }
  float y() const { return y_; }
  float width() const { return w_; }
  float height() const { return h_; }
  engine::Vec2 anchor() const { return anchor_; }
  engine::Vec2 lastPoint() const { return last_; }

 private:
  float x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  engine::Vec2 anchor_{0.0f};
  engine::Vec2 last_{0.0f};
};

/// The driver and scene data see an area as its rectangle [x, y, width, height]; setting one
/// builds a fresh area (anchor and last point back at the origin).
engine::Value toValue(const TouchArea& area);
bool fromValue(const engine::Value& v, TouchArea& out);

}  // namespace kit
