#include "wildlife/hit_reaction.h"

#include <cmath>

namespace wildpath {

void HitReaction::describe(engine::ClassBuilder<HitReaction>& c) {
  c.field("flinchDegrees", &HitReaction::flinchDegrees, "degrees the body jerks back at a hit");
  c.field("staggerDegrees", &HitReaction::staggerDegrees, "degrees it rocks sideways while staggering");
  c.field("flinchSeconds", &HitReaction::flinchSeconds, "seconds of flinch");
  c.field("staggerSeconds", &HitReaction::staggerSeconds, "seconds of stagger");
  c.field("limpDegrees", &HitReaction::limpDegrees, "degrees of the limp's lurch");
  c.field("limpRate", &HitReaction::limpRate, "limping steps a second");
  c.op("Hit", &HitReaction::Hit, "a bullet struck: flinch, stagger, then limp");
}

// Until its first hit it has nothing to draw: it leaves the frame's updates till then.
void HitReaction::start() {
  if (!wounded_) rest();
}

void HitReaction::Hit() {
  wounded_ = true;
  sinceHit_ = 0.0f;
  wake();
}

void HitReaction::update() {
  if (!wounded_) return;
  // Found at the first wounded frame, not every frame.
  if (!model_) model_ = getComponent<engine::ModelRenderer>();
  engine::ModelRenderer* model = model_;
  if (!model) return;
  const float dt = engine().time().deltaTime;
  sinceHit_ += dt;
  clock_ += dt;
  constexpr float kTau = 6.2831853f;
  float pitch = 0.0f, roll = 0.0f, dip = 0.0f;
  if (sinceHit_ < flinchSeconds) {
    const float k = 1.0f - sinceHit_ / flinchSeconds;
    pitch -= flinchDegrees * k * k;  // rears back, quickly at first
  }
  if (sinceHit_ < staggerSeconds) {
    const float k = 1.0f - sinceHit_ / staggerSeconds;
    roll += staggerDegrees * k * std::sin(sinceHit_ * kTau * 2.5f);
  }
  // The limp: the hurt leg gives at every other step; the body pitches onto it, leans and dips.
  const float step = std::sin(clock_ * kTau * limpRate);
  const float give = step > 0.0f ? step : 0.0f;
  pitch += limpDegrees * give;
  roll += limpDegrees * 0.7f * give;
  dip = -0.1f * give;
  model->poseTilt = engine::Quat(glm::vec3(glm::radians(pitch), 0.0f, glm::radians(roll)));
  model->poseShift = engine::Vec3(0.0f, dip, 0.0f);
}

}  // namespace wildpath
