/*
 * Each frame advances an angle, puts the object at that point of the circle above the terrain and
 * turns it along its path.
 */
#include "content/circle_walker.h"

#include <cmath>

namespace wildpath::content {

void CircleWalker::update() {
  angle += speed * engine().time().deltaTime;
  engine::Vec3 p = center + engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
  float ground = 0.0f;
  if (engine::Terrain* t = engine::activeTerrain(engine())) ground = t->position().y + t->sampleHeight(p);
  p.y = ground + height;
  // Derivative of the position by angle, scaled by speed, so a negative speed also reverses the
  // facing.
  engine::Vec3 tangent(-std::sin(angle) * speed, 0.0f, std::cos(angle) * speed);
  transform().setPosition(p);
  transform().setRotation(engine::lookRotation(tangent));
}

}  // namespace wildpath::content
