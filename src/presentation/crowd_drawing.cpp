#include "presentation/crowd_drawing.h"

#include <cmath>

#include "platform/engine/crowd.h"
#include "platform/engine/walker_lanes.h"

namespace presentation {

namespace {

// How far apart the animals' strides fall, in seconds of their clip.
constexpr float kSpread = 0.618034f;

// The frame a looping clip of `frames` shows `seconds` in (its last frame is its first again).
float loopFrame(float seconds, float framesPerSecond, int frames) {
  const float last = static_cast<float>(frames - 1);
  return last > 0.0f ? std::fmod(seconds * framesPerSecond, last) : 0.0f;
}

}  // namespace

int CrowdDrawing::draw(const engine::Crowd& crowd, const Camera& camera, const std::vector<CrowdLook>& looks,
                       float clock, std::vector<Batch>& batches) {
  if (looks.empty() || crowd.size() == 0) return 0;
  const size_t kinds = looks.size();
  const size_t first = batches.size();
  for (size_t k = 0; k < kinds; ++k) {
    Batch nearBatch;
    nearBatch.mesh = looks[k].mesh;
    nearBatch.level = looks[k].nearLevel;
    Batch farBatch = nearBatch;
    farBatch.castsShadow = false;
    farBatch.level = looks[k].farLevel;
    batches.push_back(std::move(nearBatch));
    batches.push_back(std::move(farBatch));
  }
  const engine::CrowdLanes& l = crowd.lanes();
  const glm::vec3 eye = camera.position;
  const glm::vec3 forward = camera.forward;
  // A body's reach, so one whose middle is just off the picture's edge still shows its head.
  constexpr float kBody = 2.0f;
  const float nearSq = nearDistance * nearDistance, farSq = farDistance * farDistance;
  int drawn = 0;
  for (size_t i = 0; i < l.count; ++i) {
    const float dx = l.x[i] - eye.x, dy = l.y[i] - eye.y, dz = l.z[i] - eye.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    if (d2 > farSq) continue;
    if (dx * forward.x + dy * forward.y + dz * forward.z < -kBody) continue;
    // The picture's sides: the clip-space point within its w (and a body) on x.
    const glm::vec4 clip = camera.viewProj * glm::vec4(l.x[i], l.y[i], l.z[i], 1.0f);
    if (clip.x > clip.w + kBody || clip.x < -clip.w - kBody) continue;
    const size_t kind = static_cast<size_t>(crowd.kind(i)) < kinds ? static_cast<size_t>(crowd.kind(i)) : kinds - 1;
    const bool close = d2 <= nearSq;
    Batch& b = batches[first + 2 * kind + (close ? 0 : 1)];
    Instance& inst = b.instances.emplace_back();
    float s, c;
    engine::WalkerLanes::halfTurn(l.yaw[i], s, c);
    // A turn about up by the yaw: cos and sin of the whole angle from those of its half.
    const float cosYaw = c * c - s * s, sinYaw = 2.0f * s * c;
    inst.world = glm::mat4(glm::vec4(cosYaw, 0.0f, -sinYaw, 0.0f), glm::vec4(0.0f, 1.0f, 0.0f, 0.0f),
                           glm::vec4(sinYaw, 0.0f, cosYaw, 0.0f), glm::vec4(l.x[i], l.y[i], l.z[i], 1.0f));
    const CrowdLook& look = looks[kind];
    if (close) {
      const bool runs = l.panic[i] > 0.0f || l.vx[i] * l.vx[i] + l.vz[i] * l.vz[i] > 12.0f;
      const int track = runs && look.run >= 0 ? look.run : look.walk;
      if (track >= 0) {
        const float seconds = clock + kSpread * static_cast<float>(i & 1023);
        inst.pose.track = track;
        inst.pose.frame =
            loopFrame(seconds, look.framesPerSecond, track == look.run ? look.runFrames : look.walkFrames);
      }
    }
    ++drawn;
  }
  // Kinds with nothing in sight leave no empty batch behind.
  size_t out = first;
  for (size_t k = first; k < batches.size(); ++k)
    if (!batches[k].instances.empty()) {
      if (out != k) batches[out] = std::move(batches[k]);
      ++out;
    }
  batches.resize(out);
  return drawn;
}

}  // namespace presentation
