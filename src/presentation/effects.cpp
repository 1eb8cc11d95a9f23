/*
 * Keeps two sets of particles: bursts that live for a while, and one-frame ones for tracer, flash
 * and snow. Within a frame, events are taken and the one-frame particles added first; advance then
 * ages the bursts, writes both sets out and clears the second.
 */
#include "presentation/effects.h"

#include <algorithm>
#include <cmath>

#include "presentation/place_hash.h"

namespace presentation {

void Effects::burst(glm::vec3 at, glm::vec3 color, int count, float speed) {
  for (int i = 0; i < count; ++i) {
    // The index shifts the hashed place, so particles of one burst differ while the same place
    // repeats the same burst.
    float u = placeHash(at.x + i * 1.7f, at.z - i * 0.9f), a = 6.2831853f * placeHash(at.z + i, at.x - i * 2.3f);
    glm::vec3 v(std::cos(a) * (0.6f + u) * speed, (1.2f + 1.5f * placeHash(at.z + i, at.x)) * speed,
                std::sin(a) * (0.6f + u) * speed);
    // For u = 0.5 the particle has size 0.17 and lives 0.7 seconds.
    live_.push_back({at, v, glm::vec4(color, 0.85f), 0.12f + 0.1f * u, 0.0f, 0.5f + 0.4f * u, true});
  }
}

void Effects::take(const std::vector<kit::EffectEvent>& events) {
  for (const kit::EffectEvent& e : events) switch (e.kind) {
      case kit::EffectKind::Shot:
        sinceShot_ = 0.0f;
        recoil_ = 1.0f;
        break;
      case kit::EffectKind::Impact:
        burst(e.position, glm::vec3(0.55f, 0.45f, 0.33f), 14, 1.0f);
        break;
      case kit::EffectKind::Blood:
        burst(e.position, glm::vec3(0.55f, 0.05f, 0.04f), 16, 1.0f);
        break;
      case kit::EffectKind::Fall:
        burst(e.position + glm::vec3(0.0f, 0.2f, 0.0f), glm::vec3(0.5f, 0.44f, 0.36f), 10, 0.6f);
        break;
    }
}

void Effects::tracer(glm::vec3 p, glm::vec3 velocity) {
  // The tail lies 0.045 seconds of flight behind; the second, fainter particle sits halfway to it.
  glm::vec3 tail = p - velocity * 0.045f;
  frame_.push_back({p, glm::vec4(1.0f, 0.9f, 0.6f, 0.9f), 0.05f});
  frame_.push_back({(p + tail) * 0.5f, glm::vec4(1.0f, 0.85f, 0.5f, 0.5f), 0.035f});
}

void Effects::muzzle(glm::vec3 at, glm::vec3 forward) {
  if (sinceShot_ >= 0.07f) return;
  // Fades from 1 to 0 over 0.07 seconds while the first glow swells: at 0.035 seconds k is 0.5 and
  // its size 0.1125 instead of 0.09.
  float k = 1.0f - sinceShot_ / 0.07f;
  frame_.push_back({at + forward * 0.02f, glm::vec4(1.0f, 0.85f, 0.4f, k), 0.09f * (1.5f - 0.5f * k)});
  frame_.push_back({at + forward * 0.07f, glm::vec4(1.0f, 0.95f, 0.8f, 0.9f * k), 0.05f});
}

void Effects::snowAround(glm::vec3 camera, double clock) {
  // Flakes on a lattice that falls and drifts, wrapped into a box round the camera.
  const float box = 20.0f;
  // Kept below 1000 so that the float still resolves small steps on a long clock.
  float t = static_cast<float>(std::fmod(clock, 1000.0));
  for (int i = 0; i < 400; ++i) {
    float u = placeHash(i * 0.37f, 1.3f), v = placeHash(2.1f, i * 0.71f), w = placeHash(i * 1.91f, i * 0.13f);
    glm::vec3 p(u * box, v * box - t * (1.1f + 0.6f * w), w * box);
    p.x += std::sin(t * 0.7f + i) * 0.6f;
    glm::vec3 rel = p - (camera - glm::vec3(box * 0.5f));
    // Wraps each axis into the box, floor handling negatives too: 23 becomes 3, and -3 becomes 17.
    rel = rel - glm::floor(rel / box) * box;
    // None right at the eye, where a flake would blot out the view.
    if (glm::length(rel - glm::vec3(box * 0.5f)) < 2.0f) continue;
    frame_.push_back({camera - glm::vec3(box * 0.5f) + rel, glm::vec4(0.97f, 0.98f, 1.0f, 0.9f), 0.05f + 0.04f * w});
  }
}

void Effects::advance(float dt, std::vector<Particle>& out) {
  sinceShot_ += dt;
  // A full recoil of 1 is gone after a quarter of a second.
  recoil_ = std::max(0.0f, recoil_ - dt * 4.0f);
  out.clear();
  for (Live& p : live_) {
    p.life += dt;
    p.position += p.velocity * dt;
    if (p.falls) p.velocity.y -= 3.0f * dt;
    // The share of life left: at half its life a particle has half its opacity and 1.25 times its
    // size.
    float k = 1.0f - p.life / p.maxLife;
    if (k <= 0.0f) continue;
    out.push_back({p.position, glm::vec4(glm::vec3(p.color), p.color.w * k), p.size * (1.5f - 0.5f * k)});
  }
  std::erase_if(live_, [](const Live& p) { return p.life >= p.maxLife; });
  out.insert(out.end(), frame_.begin(), frame_.end());
  // Tracer, flash and snow must therefore be added again each frame they are to show.
  frame_.clear();
}

}  // namespace presentation
