// Holds the rifles (by store index) and the camera; fires, toggles and sets the zoom of the
// current rifle.
#pragma once

#include <vector>

#include "platform/engine/script.h"
#include "platform/kit/rifle.h"

namespace kit {

class FPSController;

class GunHolder : public engine::Component {
  WP_COMPONENT(GunHolder)
 public:
  /// The rifles, in store order.
  std::vector<Rifle*> guns;
  /// Index of the current rifle, -1 for none.
  int currentIndex = -1;
  /// The player's camera.
  engine::Camera* camera = nullptr;
  /// The preference naming the rifle to carry.
  std::string equipKey = "EquipeGun";

  /// The current rifle, or nullptr.
  Rifle* current() const { return current_; }
  /// Fire the current rifle along the player's aim (nothing without a current rifle).
  void Fire();
  /// Flip the current rifle between zoomed and not.
  void ZoomToggle();
  /// v > 0: zoom in at level floor(v); v <= 0: zoom out. Nothing without a current rifle, or
  /// when its present zoom level lies outside its list.
  void ZoomLevel(float v);
  /// Make rifle n current (the three steps the holder takes on creation).
  void SwitchGun(int n);

  void onCreate() override;
  void update() override;
  static void describe(engine::ClassBuilder<GunHolder>& c);

 private:
  Rifle* current_ = nullptr;
};

}  // namespace kit
