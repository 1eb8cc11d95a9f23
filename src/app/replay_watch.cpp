#include "app/replay_watch.h"

#include <algorithm>

#include "content/catalog.h"
#include "state/settings.h"

namespace wildpath {

ReplayWatch::ReplayWatch(Replay replay, double speed)
    : replay_(std::move(replay)), engine_(std::make_unique<engine::Engine>(replay_.seed)), speed_(speed) {
  // Its ad services run as the game's did, closed by the recorded presses: the game's flow waits on
  // them (the first scene's hand-over, the menu's rewarded video). The window draws none of them.
  content::registerGame(*engine_);
  player_ = std::make_unique<ReplayPlayer>(replay_, *engine_);
  settings::applyGraphics(*engine_);
}

ReplayWatch::~ReplayWatch() {
  player_.reset();
  engine_.reset();
}

float ReplayWatch::advance(double seconds) {
  constexpr int kMostFrames = 16;
  owed_ += seconds * speed_;
  float played = 0.0f;
  // A frame is played once half of it is owed: the fixed steps of a driver, whose time and the
  // recording's differ in the last bit, keep an even pace.
  for (int n = 0; n < kMostFrames && !finished() && owed_ >= 0.5 * player_->nextFrameTime(); ++n) {
    const float dt = player_->nextFrameTime();
    player_->playFrame([&](float frameDt) { engine_->step(frameDt); });
    owed_ -= dt;
    played += dt;
  }
  // What a slow window could not catch up on is dropped, not owed for later.
  if (!finished()) owed_ = std::min(owed_, 0.5 * player_->nextFrameTime());
  return played;
}

void ReplayWatch::hearAs(const engine::Engine& player) {
  const bool heard = speed_ <= kFastestHeard + 1e-9;
  for (engine::AudioGroup g : {engine::AudioGroup::Effects, engine::AudioGroup::Music})
    engine_->setAudioGain(g, heard ? player.audioGain(g) : 0.0f);
}

void ReplayWatch::faster() {
  for (double s : kSpeeds)
    if (s > speed_ + 1e-9) {
      speed_ = s;
      return;
    }
}

void ReplayWatch::slower() {
  for (auto it = std::rbegin(kSpeeds); it != std::rend(kSpeeds); ++it)
    if (*it < speed_ - 1e-9) {
      speed_ = *it;
      return;
    }
}

}  // namespace wildpath
