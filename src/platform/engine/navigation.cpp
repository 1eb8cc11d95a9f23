#include "platform/engine/navigation.h"

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/engine/terrain.h"

namespace engine {

// Placeholder until the grid lands: straight lines.
struct Navigation::Grid {};

Navigation::Navigation(Engine& engine) : engine_(engine) { (void)engine_; }
Navigation::~Navigation() = default;
void Navigation::rebuild() {}
std::vector<Vec3> Navigation::findPath(Vec3, Vec3 to) const { return {to}; }
bool Navigation::walkable(Vec3) const { return true; }

const ClassInfo& NavMeshAgent::staticClass() {
  static const ClassInfo info("NavMeshAgent");
  return info;
}
const ClassInfo& NavMeshAgent::classInfo() const { return staticClass(); }

void NavMeshAgent::setDestination(Vec3 target) {
  destination_ = target;
  hasPath_ = true;
  dirty_ = true;
}

float NavMeshAgent::remainingDistance() const { return hasPath_ ? distance(transform().position(), destination_) : 0.0f; }

void NavMeshAgent::update() {
  if (!hasPath_) return;
  Vec3 pos = transform().position();
  Vec3 to = destination_ - pos;
  to.y = 0.0f;
  float d = glm::length(to);
  if (d <= stoppingDistance) {
    velocity_ = Vec3(0.0f);
    return;
  }
  float stepLen = std::min(d, speed * engine().time().deltaTime);
  Vec3 dir = to / d;
  velocity_ = dir * speed;
  pos += dir * stepLen;
  if (Terrain* t = activeTerrain(engine())) pos.y = t->sampleHeight(pos) + t->position().y;
  transform().setPosition(pos);
  if (updateRotation) transform().setRotation(lookRotation(dir));
}

}  // namespace engine
