#include "presentation/crowd_drawing.h"

#include <cmath>

#include "platform/engine/crowd.h"
#include "platform/engine/walker_lanes.h"

namespace presentation {

namespace {

// Strides a second of the walk and the run, and how far apart the animals' strides fall.
constexpr float kWalkRate = 1.1f, kRunRate = 2.2f, kSpread = 0.618034f;

}  // namespace

int CrowdDrawing::draw(const engine::Crowd& crowd, const Camera& camera, const std::vector<uint32_t>& meshOfKind,
                       float clock, std::vector<Batch>& batches) {
  if (meshOfKind.empty() || crowd.size() == 0) return 0;
  const size_t kinds = meshOfKind.size();
  const size_t first = batches.size();
  for (size_t k = 0; k < kinds; ++k) {
    Batch nearBatch;
    nearBatch.mesh = meshOfKind[k];
    Batch farBatch = nearBatch;
    farBatch.castsShadow = false;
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
    if (close) {
      const bool runs = l.panic[i] > 0.0f || l.vx[i] * l.vx[i] + l.vz[i] * l.vz[i] > 12.0f;
      inst.pose.clip = runs ? PoseClip::Run : PoseClip::Walk;
      inst.pose.phase = clock * (runs ? kRunRate : kWalkRate) + kSpread * static_cast<float>(i & 1023);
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
