// A rifle: magazine and reserve, fire rate and bolt cycle, zoom levels, bullets and its sounds.
//
// After each shot the bolt works for boltTime seconds (bolt-start sound, then bolt-end sound)
// and the next shot waits for both the bolt and fireRate. Timers run on scaled time, so slow
// motion slows the bolt and a frozen game holds it. Shot and bolt-start sounds play only when
// "Sound" is 1; bolt-end and reload sounds always. Sounds need an AudioSource on the rifle.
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
  /// Kilograms: a heavier rifle sways more in the scope.
  float weight = 4.0f;
  /// 0 to 1: a steadier rifle sways less in the scope.
  float stability = 0.5f;
  /// Field of view of the holder's camera, recorded when the holder takes the rifle.
  float normalFOV = 60.0f;
  engine::Camera* normalCamera = nullptr;
  float bulletSpeed = 500.0f;  ///< units per second
  float bulletGravity = 9.81f;
  float bulletLife = 3.0f;  ///< seconds
  /// Rounds in the rifle's own pack for its reload; scenes leave it empty (the HUD tops up).
  int ammoPack = 0;
  float reloadTime = 1.5f;
  /// Template of the bullet object (carries a Bullet); a plain bullet is made when empty.
  engine::SceneObject* bulletTemplate = nullptr;
  /// A collider the rifle's bullets never strike (the shooter's own); set by the holder.
  engine::Collider* shooterCollider = nullptr;

  engine::ClipRef shotSound, boltStartSound, boltEndSound, reloadStartSound, reloadEndSound;

  /// Fire from origin along direction if ready: a magazine round, not cycling the bolt or
  /// reloading, fireRate since the last shot. Returns the bullet or nullptr.
  Bullet* fire(engine::Vec3 origin, engine::Vec3 direction);
  /// Ready to fire now.
  bool ready() const;
  bool cyclingBolt() const;
  /// Reload from the ammunition pack (nothing when it is empty, the magazine full or a reload on).
  void reload();
  void Reload() { reload(); }
  bool reloading() const;
  /// Field of view the camera should have now (a zoom level outside the list uses the nearest).
  float currentFOV() const;
  /// Aim offset at full sway in the scope, degrees: grows with the weight, falls with the stability.
  float swayDegrees() const;
  int shotsFired() const { return shots_; }

  /// Tags an untagged object "Gun": the HUD finds the carried rifle by that tag.
  void onCreate() override;
  void update() override;
  static void describe(engine::ClassBuilder<Rifle>& c);

 private:
  void playSound(const engine::ClipRef& clip, bool gatedBySound);
  double now() const;
  double lastShot_ = -1e9;
  double boltEnd_ = -1e9;
  double reloadEnd_ = -1e9;
  bool boltPending_ = false;
  bool reloadPending_ = false;
  int shots_ = 0;
};

}  // namespace kit
