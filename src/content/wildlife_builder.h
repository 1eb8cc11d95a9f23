// Places a level's animals, birds and props from its data: each herd beside its route waypoint,
// each animal on its own loop of waypoints, dead-body templates per species.
#pragma once

#include <map>
#include <string>

#include "content/level_data.h"
#include "platform/engine/river.h"
#include "platform/engine/script.h"

namespace wildpath::content {

class WildlifeBuilder {
 public:
  WildlifeBuilder(engine::Engine& engine, engine::Terrain& terrain, const TerrainData& data, uint32_t seed);

  /// Ground animals of a herd under parent.
  void addHerd(engine::SceneObject* parent, const HerdData& herd, engine::Vec2 routePoint, engine::Vec2 routeNext);
  /// Birds of a flock under parent.
  void addFlock(engine::SceneObject* parent, const HerdData& flock, engine::Vec2 routePoint, engine::Vec2 routeNext);
  /// Trees and rocks scattered away from the route.
  void addProps(engine::SceneObject* parent, int trees, int rocks, const std::string& palette,
                const std::vector<engine::Vec2>& route);
  /// The level's rivers laid over the ground: called before the herds, so that those that live in
  /// water (crocodiles, hippos, ducks) keep to the rivers and the trees and rocks keep off them.
  void layRivers(const std::vector<RiverData>& rivers);
  /// The rivers, and ponds where the herds and flocks that live by water gather in a level without
  /// rivers; only drawn, so the game plays as on dry ground.
  void addWater(engine::SceneObject* parent) const;
  /// Height of the ground at a world x, z.
  float ground(float x, float z) const;
  engine::Vec3 onGround(engine::Vec2 p, float lift = 0.0f) const { return {p.x, ground(p.x, p.y) + lift, p.y}; }

  /// One ground animal at a world point with its waypoint loop (the winter scene uses it too).
  engine::SceneObject* addAnimal(engine::SceneObject* parent, const HerdData& herd, engine::Vec2 home, int index);

 private:
  engine::SceneObject* deadBody(const std::string& species, bool bird);
  /// Whether this herd keeps to a river.
  bool inRiver(const HerdData& herd) const;
  struct RiverPoint {
    const engine::River* river = nullptr;
    engine::Vec3 middle{0.0f};  ///< on the middle line, at the surface
  };
  /// The river whose middle passes nearest to p, and the nearest point of that middle.
  RiverPoint nearestRiver(engine::Vec2 p) const;
  /// The point of a river nearest to p that lies well within its banks and under its surface.
  engine::Vec2 toRiver(engine::Vec2 p) const;
  float next();              ///< 0..1 from the builder's own seeded sequence, so a level always looks the same
  engine::Vec2 nextPoint();  ///< A point of the unit square from two draws of next(), y first

  engine::Engine& engine_;
  engine::Terrain& terrain_;
  const TerrainData& data_;
  SpeciesData species_;  ///< bodies.json
  uint32_t state_;
  std::map<std::string, engine::SceneObject*> deadBodies_;
  engine::SceneObject* waypointRoot_ = nullptr;
  struct Pond {
    engine::Vec2 centre;
    float radius;
  };
  std::vector<Pond> ponds_;
  std::vector<engine::River> rivers_;
};

/// Lower-case model name of a species tag ("Stag" -> "stag").
std::string modelName(const std::string& species);

}  // namespace wildpath::content
