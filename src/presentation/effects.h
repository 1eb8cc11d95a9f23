// Short-lived effects from the kit's and the scripts' events: the muzzle flash, the tracer behind
// a bullet, dust where a shot struck the ground, blood where it struck an animal, dust where a
// body fell, and falling snow. Spread comes from a hash of the place, never from the game's
// random numbers, so drawing leaves the game's course alone.
#pragma once

#include <vector>

#include "platform/kit/effect_events.h"
#include "presentation/render_list.h"

namespace presentation {

class Effects {
 public:
  /// Turn new events into particles; a shot restarts the recoil and the flash.
  void take(const std::vector<kit::EffectEvent>& events);
  /// A streak behind a bullet in flight, this frame only.
  void tracer(glm::vec3 position, glm::vec3 velocity);
  /// The flash at the muzzle of the rifle in view, while the shot is fresh.
  void muzzle(glm::vec3 at, glm::vec3 forward);
  /// Snowflakes drifting round the camera.
  void snowAround(glm::vec3 camera, double clock);
  /// Age every particle by `dt` unscaled seconds and write the living ones.
  void advance(float dt, std::vector<Particle>& out);

  /// Seconds since the last shot (large when none).
  float sinceShot() const { return sinceShot_; }
  /// 1 right after a shot, easing to 0.
  float recoil() const { return recoil_; }

 private:
  struct Live {
    glm::vec3 position, velocity;
    glm::vec4 color;
    float size, life, maxLife;
    /// Falls and drifts (dust, blood) or stays put (flash, tracer).
    bool falls;
  };
  void burst(glm::vec3 at, glm::vec3 color, int count, float speed);
  std::vector<Live> live_;
  std::vector<Particle> frame_;
  float sinceShot_ = 100.0f;
  float recoil_ = 0.0f;
};

}  // namespace presentation
