/*
 * Builds a level's objects under a root from its parsed data. fillLevel makes the terrain first,
 * since one WildlifeBuilder made on it then places the waypoints, herds, props and water.
 * LevelContent calls it at most once for its own root, when onCreate runs with data set.
 */
#include "content/level_content.h"

#include "content/terrain_builder.h"
#include "content/wildlife_builder.h"

namespace wildpath::content {

void fillLevel(engine::Engine& engine, const LevelData& level, engine::SceneObject* root,
               std::vector<engine::SceneObject*>* routeOut) {
  auto* terrainObject = buildTerrain(engine, level.terrain, level.route, root);
  auto* terrain = terrainObject->getComponent<engine::Terrain>();
  WildlifeBuilder wild(engine, *terrain, level.terrain, static_cast<uint32_t>(level.terrain.seed));

  auto* route = engine.createObject("Route", root);
  for (size_t i = 0; i < level.route.size(); ++i) {
    auto* wp = engine.createObject("Waypoint" + std::to_string(i), route);
    wp->transform().localPosition = wild.onGround(level.route[i]);
    if (routeOut) routeOut->push_back(wp);
  }
  wild.layRivers(level.rivers);
  // A herd gets its own waypoint and the following one, wrapping at the end: with 7 waypoints, a
  // herd near 6 gets 6 and 0. The route must not be empty, or the remainder has no divisor.
  const auto next = [&](const HerdData& h) { return level.route[(h.nearWaypoint + 1) % level.route.size()]; };
  auto* animals = engine.createObject("Animals", root);
  for (const HerdData& h : level.animals) wild.addHerd(animals, h, level.route[h.nearWaypoint], next(h));
  auto* birds = engine.createObject("Birds", root);
  for (const HerdData& h : level.birds) wild.addFlock(birds, h, level.route[h.nearWaypoint], next(h));
  wild.addProps(engine.createObject("Props", root), level.trees, level.rocks, level.terrain.palette, level.route);
  wild.addWater(engine.createObject("Water", root));
}

}  // namespace wildpath::content

namespace wildpath {

void LevelContent::describe(engine::ClassBuilder<LevelContent>& c) {
  c.field("level", &LevelContent::level, "the level this root holds, 1 to 10");
}

void LevelContent::onCreate() {
  if (filled_ || !data) return;
  // Set before the fill, so a further call returns without building twice.
  filled_ = true;
  content::fillLevel(engine(), *data, &object(), nullptr);
}

}  // namespace wildpath
