// Holds the rifles (by store index) and the camera; fires, toggles and sets the zoom of the
// current rifle.
//
// On creation: an empty list is filled with the active rifles on this object and below it; every
// rifle gets the holder's camera and records its field of view; then the rifle named by the
// preference equipKey becomes current (SwitchGun). An index outside the list leaves no rifle, and
// then firing and zooming do nothing. The camera's field of view and the controller's scope sway
// follow the current rifle's scope every frame.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/script.h"
#include "platform/kit/rifle.h"

namespace kit {

class ActionCamera;
class FPSController;

class GunHolder : public engine::Component {
  WP_COMPONENT(GunHolder)
 public:
  /// The rifles, in store order.
  std::vector<Rifle*> guns;
  /// Index of the current rifle, -1 for none.
  int currentIndex = -1;
  /// The player's camera (found on this object or below it when unset).
  engine::Camera* camera = nullptr;
  /// The preference naming the rifle to carry.
  std::string equipKey = "EquipeGun";
  /// Where shots come from and go (found on this object when unset).
  FPSController* controller = nullptr;
  /// The camera that follows long shots; the active one in the scene when unset.
  ActionCamera* actionCamera = nullptr;

  /// The current rifle, or nullptr.
  Rifle* current() const { return current_; }
  /// Fire the current rifle along the player's aim (nothing without a current rifle).
  void Fire();
  /// Flip the current rifle between zoomed and not.
  void ZoomToggle();
  /// v > 0: zoom in at level floor(v); v <= 0: zoom out. Nothing without a current rifle, or
  /// when its present zoom level lies outside its list.
  void ZoomLevel(float v);
  /// Make rifle n current: nothing while the camera is disabled; else every rifle is put away and
  /// rifle n, if the list has one, is taken out.
  void SwitchGun(int n);

  void onCreate() override;
  void update() override;
  static void describe(engine::ClassBuilder<GunHolder>& c);

 private:
  Rifle* usableRifle() const;
  void applyScope();
  Rifle* current_ = nullptr;
};

}  // namespace kit
