// A rifle: magazine and reserve, fire rate and bolt cycle, zoom levels, bullets and its sounds.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace kit {

class Bullet;

class Rifle : public engine::Component {
  WP_COMPONENT(Rifle)
 public:
  std::string displayName = "Rifle";
  /// Bullets loaded and ready to fire.
  int magazine = 5;
  /// Bullets left to load.
  int reserve = 10;
  int magazineSize = 5;
  /// Damage each bullet carries.
  int damage = 50;
  /// Least seconds between two shots.
  float fireRate = 1.0f;
  /// Seconds the bolt takes to chamber the next cartridge after a shot.
  float boltTime = 0.6f;
  /// Field of view of each zoom level, level 0 first.
  std::vector<float> zoomFOVs{30.0f, 15.0f, 8.0f};
  bool zoomed = false;
  int zoomLevel = 0;
  /// Field of view of the holder's camera, recorded when the holder takes the rifle.
  float normalFOV = 60.0f;
  engine::Camera* normalCamera = nullptr;
  float bulletSpeed = 500.0f;  ///< units per second
  float bulletGravity = 9.81f;
  float bulletLife = 3.0f;     ///< seconds
  /// Rounds in the rifle's own pack for its reload; scenes leave it empty (the HUD tops up).
  int ammoPack = 0;
  float reloadTime = 1.5f;
  /// Template of the bullet object (carries a Bullet); a plain bullet is made when empty.
  engine::SceneObject* bulletTemplate = nullptr;

  engine::ClipRef shotSound, boltStartSound, boltEndSound, reloadStartSound, reloadEndSound;

  /// Fire from origin along direction if ready: a magazine round, not cycling the bolt or
  /// reloading, fireRate since the last shot. Returns the bullet or nullptr.
  Bullet* fire(engine::Vec3 origin, engine::Vec3 direction);
  /// Ready to fire now.
  bool ready() const;
  bool cyclingBolt() const { return boltLeft_ > 0.0f; }
  /// Reload from the ammunition pack (nothing when it is empty).
  void reload();
  bool reloading() const { return reloadLeft_ > 0.0f; }
  /// Field of view the camera should have now.
  float currentFOV() const;
  int shotsFired() const { return shots_; }

  void update() override;
  static void describe(engine::ClassBuilder<Rifle>& c);

 private:
  void playSound(const engine::ClipRef& clip, bool gatedBySound);
  float cooldown_ = 0.0f;
  float boltLeft_ = 0.0f;
  float reloadLeft_ = 0.0f;
  int shots_ = 0;
};

}  // namespace kit
