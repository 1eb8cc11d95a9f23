/*
 * Runs a sequence's steps in order until one has to wait. Builder calls queue the steps; advance
 * settles the current wait and hands over to runUntilBlocked, which goes on from index_ until the
 * next wait, the end or a cancellation.
 */
#include "platform/engine/sequence.h"

namespace engine {

// A wait may finish a hair early rather than a whole frame late from float rounding.
static constexpr double kWaitEpsilon = 1e-5;

Sequence& Sequence::then(Action action) {
  steps_.push_back({Kind::Do, std::move(action), {}, 0.0f});
  return *this;
}

Sequence& Sequence::wait(float seconds) {
  steps_.push_back({Kind::Wait, {}, {}, seconds});
  return *this;
}

Sequence& Sequence::waitFrame() {
  steps_.push_back({Kind::Frame, {}, {}, 0.0f});
  return *this;
}

Sequence& Sequence::loop(LoopBody body, float delay) {
  steps_.push_back({Kind::Loop, {}, std::move(body), delay});
  return *this;
}

void Sequence::advance(double scaledDt, const std::function<bool()>& cancelled) {
  if (state_ == State::Done) return;
  if (state_ == State::Waiting) {
    const Step& s = steps_[index_];
    if (s.kind == Kind::Frame) {
      ++index_;
    } else {
      remaining_ -= scaledDt;
      // Six frames of 1/60 s leave about 1.5e-9 of a 0.1 s wait, which counts as over.
      if (remaining_ > kWaitEpsilon) return;
      if (s.kind == Kind::Wait) ++index_;
      // A loop whose delay is over calls its body again from runUntilBlocked.
    }
    inLoopDelay_ = false;
  }
  runUntilBlocked(cancelled);
}

void Sequence::runUntilBlocked(const std::function<bool()>& cancelled) {
  state_ = State::Running;
  while (index_ < steps_.size()) {
    Step& s = steps_[index_];
    switch (s.kind) {
      case Kind::Do:
        s.action();
        ++index_;
        if (cancelled && cancelled()) {
          state_ = State::Done;
          return;
        }
        break;
      case Kind::Wait:
        // Each wait starts afresh: time by which the last one was overrun is not carried over.
        remaining_ = s.seconds;
        state_ = State::Waiting;
        return;
      case Kind::Frame:
        state_ = State::Waiting;
        return;
      case Kind::Loop: {
        bool again = s.body();
        if (cancelled && cancelled()) {
          state_ = State::Done;
          return;
        }
        if (!again) {
          ++index_;
          break;
        }
        // index_ stays on the loop, so the next round calls the same body. Even a delay of 0
        // returns here, giving one call per advance rather than an endless spin.
        remaining_ = s.seconds;
        inLoopDelay_ = true;
        state_ = State::Waiting;
        return;
      }
    }
  }
  state_ = State::Done;
}

}  // namespace engine
