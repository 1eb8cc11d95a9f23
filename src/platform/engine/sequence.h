// Timed sequences: small state machines of steps, ticked by the engine on scaled time.
//
//   startSequence(Sequence()
//       .then([this] { showPanel(); })
//       .wait(1.5f)                     // scaled seconds: stands still at time scale 0
//       .then([this] { freeze(); }));
//
// The steps up to the first wait run at once, inside startSequence. A wait of t seconds ends in
// the first frame at which t scaled seconds have passed since it began; waitFrame() ends in the
// next frame. The engine ticks sequences after the frame's update calls.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class Sequence {
 public:
  using Action = std::function<void()>;
  /// Returns true to go round again after the loop's delay, false to go on.
  using LoopBody = std::function<bool()>;

  /// Run an action, then go on at once.
  Sequence& then(Action action);
  /// Wait this many scaled seconds.
  Sequence& wait(float seconds);
  /// Wait until the next frame.
  Sequence& waitFrame();
  /// Call body; while it returns true, wait `delay` scaled seconds and call it again.
  Sequence& loop(LoopBody body, float delay);

  enum class State { Ready, Running, Waiting, Done };
  State state() const { return state_; }
  bool done() const { return state_ == State::Done; }

  /// Advance by the scaled frame time: finish a wait if it is over, then run steps until the
  /// next wait or the end. `cancelled` is checked after every action (it may stop the owner).
  void advance(double scaledDt, const std::function<bool()>& cancelled);

 private:
  enum class Kind { Do, Wait, Frame, Loop };
  struct Step {
    Kind kind;
    Action action;
    LoopBody body;
    float seconds = 0.0f;
  };
  void runUntilBlocked(const std::function<bool()>& cancelled);

  std::vector<Step> steps_;
  size_t index_ = 0;
  double remaining_ = 0.0;
  bool inLoopDelay_ = false;
  State state_ = State::Ready;
};

}  // namespace engine
