// Builds a level's terrain object (height field, collider, model) from its data.
#pragma once

#include "content/level_data.h"
#include "platform/engine/script.h"

namespace wildpath::content {

/// Rolling hills from seeded value noise, flattened along the route so the vehicle drives on
/// easy ground. The object carries Terrain, TerrainCollider and a "terrain" model.
engine::SceneObject* buildTerrain(engine::Engine& engine, const TerrainData& data,
                                  const std::vector<engine::Vec2>& route, engine::SceneObject* parent,
                                  const std::string& name = "Terrain");

/// Height of the generated field at a local point, before any flattening (used for props).
float noiseHeight(const TerrainData& data, float x, float z);

}  // namespace wildpath::content
