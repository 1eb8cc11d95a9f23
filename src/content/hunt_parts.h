// What every hunt from the pickup's bed has beside its level and its HUD: the pickup on its route,
// the camera that follows a bullet, the score keeper, and the wind under the level's sound. The ten levels and the
// migration hunt build them alike.
#pragma once

#include <vector>

#include "content/player_builder.h"

namespace kit {
class ActionCamera;
}

namespace wildpath {
class gameManager;
}

namespace wildpath::content {

/// "Pickup" at the route's first waypoint, driven along it by its path mover, with its engine's
/// sound; the hunter is built on its bed.
engine::SceneObject* addPickup(engine::Engine& engine, const std::vector<engine::SceneObject*>& route);

/// "ActionCamera" with its "BulletCamera" and a "ScoreKeeper"; the mission knows the first and the
/// player's rifle view. Returns the camera's follower, which the HUD hides itself for.
kit::ActionCamera* addBulletCamera(engine::Engine& engine, gameManager& gm, const PlayerParts& player);

/// "Ambience": a loop of wind that follows "Music" as one of the mission's background sources.
void addWindAmbience(engine::Engine& engine, gameManager& gm);

}  // namespace wildpath::content
