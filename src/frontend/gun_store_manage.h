// The gun store panel: pages through the rifles one at a time with their stat bars and price,
// buys them with the stored cash and equips one. Ownership, the equipped rifle and cash are
// preference keys; the store index of a rifle is also its index in the gameplay's gun holder.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class GunStore_manage : public engine::Component {
  WP_COMPONENT(GunStore_manage)
 public:
  /// One display per rifle; only the shown rifle's is active.
  std::vector<engine::SceneObject*> gunSwipe;
  engine::SceneObject* buy_button = nullptr;
  engine::SceneObject* equipe_button = nullptr;
  /// The equipped marker.
  engine::SceneObject* equiped_button = nullptr;
  /// Not-enough-cash message panel.
  engine::SceneObject* NECMessage = nullptr;
  /// Purchase confirmation dialog.
  engine::SceneObject* ConfirmBuy = nullptr;
  /// Lock shown over a rifle that is not owned.
  engine::SceneObject* GunLockImage = nullptr;
  /// Store index of the shown rifle.
  int arrayIndexer = 0;
  engine::Slider* Sl_Power = nullptr;
  engine::Slider* Sl_MagzineSize = nullptr;
  engine::Slider* Sl_FireRate = nullptr;
  engine::Slider* Sl_Stability = nullptr;
  /// Per-rifle stat values for the four sliders (display only).
  std::vector<float> arr_power;
  std::vector<float> arr_magzine_size;
  std::vector<float> arr_fire_rate;
  std::vector<float> arr_stability;
  /// Per-rifle price label; its text is the price in whole dollars.
  std::vector<engine::Text*> arr_GunPrice;
  /// Per-rifle price badge.
  std::vector<engine::SceneObject*> arr_gunPriceImages;
  engine::SceneObject* next_button = nullptr;
  engine::SceneObject* prev_button = nullptr;
  /// The two video-offer buttons, hidden for good on creation.
  engine::SceneObject* BtnVideoad = nullptr;
  engine::SceneObject* BtnVideoadTwo = nullptr;
  /// The player's cash.
  engine::Text* totalCashText = nullptr;
  /// Reward message.
  engine::Text* CongoTxt = nullptr;
  /// Price of the last not-owned rifle shown.
  int gunPrice = 0;
  /// A purchase has been offered and the cash covers it.
  bool confirmation = false;
  /// Text of the confirmation dialog.
  engine::Text* confirmationText = nullptr;
  /// Holds the click clip.
  engine::AudioSource* BtnClickSound = nullptr;
  /// Holds the page-turn clip.
  engine::AudioSource* GunSwipeSound = nullptr;
  /// Video placement (no store operation uses it).
  std::string placementID = "rewardedVideo";

  /// The first time the panel is active in a visit of the menu scene.
  void onCreate() override;

  /// Panel commands: "Next", "Previous", "Buy", "Equipe", "Back"; the arrows are updated after any.
  void BtnController(const std::string& name);
  /// Confirmation dialog: "Yes" completes a covered purchase, "No" closes it.
  void YNButton(const std::string& btnName);
  /// Close the not-enough-cash message.
  void OKButton();
  /// Page-turn sound on the own source, when "Sound" is 1.
  void BtnGunSwipeControl();
  /// Click sound on the own source, when "Sound" is 1.
  void BtnSoundControl();
  /// The store offers no video: does nothing.
  void BtnVideoClick() {}
  /// Pays 250 cash and shows the reward message for 2 s (nothing in the game starts it).
  void adReward();

  static void describe(engine::ClassBuilder<GunStore_manage>& c);

 private:
  void showRifle();
  void setStats(int i);
  /// The shown rifle is owned: no lock, no Buy, and Equip or the equipped marker.
  void showOwnedControls();
  void updateArrows();
  int rifleCount() const { return static_cast<int>(gunSwipe.size()); }
  bool owned(int i);
  /// False while the shown not-owned rifle's label holds no usable price.
  bool priceKnown_ = true;
};

}  // namespace wildpath
