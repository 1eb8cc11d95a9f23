// The hunter: the player object with the first-person controller, the motor, the gun holder with
// the store's rifles in store order, the touch controls and the camera.
#pragma once

#include <vector>

#include "content/level_data.h"
#include "platform/engine/script.h"

namespace wildpath {
class FPSInputController;
}
namespace kit {
class GunHolder;
class FPSController;
}  // namespace kit

namespace wildpath::content {

struct PlayerParts {
  engine::SceneObject* player = nullptr;   ///< "Player", tagged "Player"
  engine::SceneObject* camera = nullptr;   ///< "MainCamera"
  engine::SceneObject* gunView = nullptr;  ///< the first-person rifle view; holds the rifles
  kit::GunHolder* gunHolder = nullptr;
  kit::FPSController* controller = nullptr;
  FPSInputController* input = nullptr;
};

/// The player under parent (the vehicle's bed), the rifles from the store's list.
PlayerParts buildPlayer(engine::Engine& engine, engine::SceneObject* parent, const std::vector<RifleData>& rifles,
                        engine::Vec3 localPosition);

}  // namespace wildpath::content
