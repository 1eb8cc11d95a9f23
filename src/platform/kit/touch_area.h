// A fixed screen rectangle polled for touches: press, stick direction and smoothed drag.
#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace kit {

class TouchArea {
 public:
  TouchArea() = default;
  /// Rectangle in pixels, origin bottom left, y upward; anchor and last point start at (0, 0).
  TouchArea(float x, float y, float width, float height) : x_(x), y_(y), w_(width), h_(height) {}

  /// A touch inside the area that began or rests this frame.
  bool press(const engine::Input& input);
  /// Stick direction from where the finger went down, length 1 (or zero), y upward.
  engine::Vec2 direction(const engine::Input& input);
  /// Offset of the finger from an anchor that trails it by half the gap each frame, y downward.
  engine::Vec2 drag(const engine::Input& input);

  bool contains(engine::Vec2 touchPosition) const;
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

}  // namespace kit
