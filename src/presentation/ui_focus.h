// The UI's focus for the d-pad and the arrow keys: one control at a time, marked on its
// RectLayout (`focused`) for the renderer to ring. A direction moves it to the nearest control
// that way, by where the controls sit on the screen; Left and Right on a slider move its value
// instead; a press clicks a button or flips a toggle. Only controls a press could reach are
// walked (a dialog's backdrop hides what lies below), and none inside a `skipFocus` layout.
#pragma once

#include <optional>

#include "platform/engine/scene_object.h"
#include "presentation/ui_layout.h"

namespace presentation {

/// One step of the focus: a direction of the d-pad or the arrows, or A or Enter.
enum class FocusStep { Up, Down, Left, Right, Press };

class UiFocus {
 public:
  /// One step of the d-pad, the arrows, A or Enter. With no focus showing, any step only shows it,
  /// on the control nearest where it last was (the screen's centre at first).
  void step(FocusStep s, const UiLayout& layout);
  /// Lets the focus go (the mouse or a finger pressed): no ring until the next step.
  void clear();
  /// Drops a focus whose control went, or can no longer be reached, after the layout changed.
  void refresh(const UiLayout& layout);
  /// The focused control's object, or nullptr.
  engine::SceneObject* focused() const { return focused_.get(); }

 private:
  void focus(const PlacedWidget* w);
  engine::WeakRef<engine::SceneObject> focused_;
  std::optional<glm::vec2> last_;
};

}  // namespace presentation
