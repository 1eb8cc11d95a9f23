/*
 * Pages through rifles by a single index and sells or equips the one it points at. A page turn
 * moves arrayIndexer, then repaints the stat bars, the displays and the controls; for a rifle not
 * owned it also parses the price label into gunPrice. Buy only compares that price with the cash
 * and opens a dialog, and the dialog's Yes checks again before it writes ownership and cash.
 * Ownership, cash and the equipped rifle are read from the preferences each time they are needed,
 * so the panel keeps no copy that could go stale.
 */
#include "frontend/gun_store_manage.h"

#include <charconv>
#include <string_view>

#include "state/cash_sum.h"
#include "state/prefs_keys.h"
#include "state/ui_sound.h"

namespace wildpath {

namespace {

// The scene's arrays may be shorter than the rifle list: a missing entry skips its step.
template <class T>
T at(const std::vector<T>& xs, int i) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. T{} is a null pointer for the label and badge arrays, which callers test or pass to show.
  return i >= 0 && static_cast<size_t>(i) < xs.size() ? xs[static_cast<size_t>(i)] : T{};
}

void show(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

void setSlider(engine::Slider* s, const std::vector<float>& values, int i) {
  // With no value for this rifle the slider keeps what it showed before.
  if (s && i >= 0 && static_cast<size_t>(i) < values.size()) s->value = values[static_cast<size_t>(i)];
}

// A price is a plain non-negative decimal integer, blanks around it allowed.
bool parsePrice(std::string_view text, int& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars accepts a minus sign for an int, so signs are turned away here. The empty test
  // comes first because front() on an empty view is undefined.
  if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  int value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "1500" passes, while "1,500" stops at the comma and fails, as
  // does a number too large for an int. On failure out is left untouched.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace

void GunStore_manage::describe(engine::ClassBuilder<GunStore_manage>& c) {
  c.field("gunSwipe", &GunStore_manage::gunSwipe, "one display per rifle");
  c.field("buy_button", &GunStore_manage::buy_button, "Buy control");
  c.field("equipe_button", &GunStore_manage::equipe_button, "Equip control");
  c.field("equiped_button", &GunStore_manage::equiped_button, "equipped marker");
  c.field("NECMessage", &GunStore_manage::NECMessage, "not-enough-cash panel");
  c.field("ConfirmBuy", &GunStore_manage::ConfirmBuy, "purchase confirmation dialog");
  c.field("GunLockImage", &GunStore_manage::GunLockImage, "lock over a rifle not owned");
  c.field("arrayIndexer", &GunStore_manage::arrayIndexer, "store index of the shown rifle");
  c.field("Sl_Power", &GunStore_manage::Sl_Power, "power bar");
  c.field("Sl_MagzineSize", &GunStore_manage::Sl_MagzineSize, "magazine size bar");
  c.field("Sl_FireRate", &GunStore_manage::Sl_FireRate, "fire rate bar");
  c.field("Sl_Stability", &GunStore_manage::Sl_Stability, "stability bar");
  c.field("arr_power", &GunStore_manage::arr_power, "power per rifle");
  c.field("arr_magzine_size", &GunStore_manage::arr_magzine_size, "magazine size per rifle");
  c.field("arr_fire_rate", &GunStore_manage::arr_fire_rate, "fire rate per rifle");
  c.field("arr_stability", &GunStore_manage::arr_stability, "stability per rifle");
  c.field("arr_GunPrice", &GunStore_manage::arr_GunPrice, "price label per rifle");
  c.field("arr_gunPriceImages", &GunStore_manage::arr_gunPriceImages, "price badge per rifle");
  c.field("next_button", &GunStore_manage::next_button, "Next control");
  c.field("prev_button", &GunStore_manage::prev_button, "Previous control");
  c.field("BtnVideoad", &GunStore_manage::BtnVideoad, "first video-offer button");
  c.field("BtnVideoadTwo", &GunStore_manage::BtnVideoadTwo, "second video-offer button");
  c.field("totalCashText", &GunStore_manage::totalCashText, "the player's cash");
  c.field("CongoTxt", &GunStore_manage::CongoTxt, "reward message");
  c.field("gunPrice", &GunStore_manage::gunPrice, "price of the last not-owned rifle shown");
  c.field("confirmation", &GunStore_manage::confirmation, "a covered purchase is on offer");
  c.field("confirmationText", &GunStore_manage::confirmationText, "confirmation dialog text");
  c.field("BtnClickSound", &GunStore_manage::BtnClickSound, "holds the click clip");
  c.field("GunSwipeSound", &GunStore_manage::GunSwipeSound, "holds the page-turn clip");
  c.field("placementID", &GunStore_manage::placementID, "video placement (unused)");
  c.op("BtnController", &GunStore_manage::BtnController, "Next, Previous, Buy, Equipe or Back");
  c.op("YNButton", &GunStore_manage::YNButton, "confirmation dialog: Yes or No");
  c.op("OKButton", &GunStore_manage::OKButton, "close the not-enough-cash message");
  c.op("BtnGunSwipeControl", &GunStore_manage::BtnGunSwipeControl, "play the page-turn sound");
  c.op("BtnSoundControl", &GunStore_manage::BtnSoundControl, "play the click sound");
  c.op("BtnVideoClick", &GunStore_manage::BtnVideoClick, "video offer (does nothing)");
  c.op("adReward", &GunStore_manage::adReward, "pay 250 cash and show the reward message");
}

// Only a stored 1 counts as owned. The key is read on each call, so a purchase shows in the very
// next check.
bool GunStore_manage::owned(int i) { return engine().prefs().getInt(keys::buyGun(i)) == 1; }

// Stats are shown whether or not the rifle is owned. showRifle doesn't call this, so a page turn
// has to call both.
void GunStore_manage::setStats(int i) {
  setSlider(Sl_Power, arr_power, i);
  setSlider(Sl_MagzineSize, arr_magzine_size, i);
  setSlider(Sl_FireRate, arr_fire_rate, i);
  setSlider(Sl_Stability, arr_stability, i);
}

void GunStore_manage::onCreate() {
  auto& prefs = engine().prefs();
  placementID = "rewardedVideo";
  show(BtnVideoad, false);
  show(BtnVideoadTwo, false);
  confirmation = false;
  if (CongoTxt) CongoTxt->setEnabled(false);
  if (totalCashText) totalCashText->text = std::to_string(prefs.getInt(keys::Cash));
  // Rifle 0 is always owned, so the default "EquipeGun" 0 names an owned rifle.
  prefs.setInt(keys::buyGun(0), 1);
  // Sets every display explicitly, so whatever was left active in the scene, only the one at
  // arrayIndexer stays on.
  for (int i = 0; i < rifleCount(); ++i) {
    if (i == arrayIndexer) {
      show(gunSwipe[i], true);
      setStats(arrayIndexer);
    } else {
      show(gunSwipe[i], false);
    }
  }
  // No price is read here: the scene starts on rifle 0, which is owned.
  if (owned(arrayIndexer)) {
    showOwnedControls();
  } else {
    show(GunLockImage, true);
  }
  updateArrows();
}

// Repaints for the current arrayIndexer, which the caller must have moved already. Walking the
// whole list means it needn't know which rifle was shown before. The arrows are left to
// updateArrows.
void GunStore_manage::showRifle() {
  for (int i = 0; i < rifleCount(); ++i) {
    if (i != arrayIndexer) {
      show(gunSwipe[i], false);
      continue;
    }
    show(gunSwipe[i], true);
    engine::Text* priceLabel = at(arr_GunPrice, i);
    // This branch leaves gunPrice and priceKnown_ as the last rifle not owned set them, so neither
    // describes an owned rifle.
    if (owned(i)) {
      if (priceLabel) priceLabel->setEnabled(false);
      show(at(arr_gunPriceImages, i), false);
      showOwnedControls();
    } else {
      // A label without a usable price must not sell the rifle at the last rifle's price.
      int price = 0;
      // A missing label short-circuits to false without parsing. gunPrice then keeps its older
      // value, which is why Buy has to test priceKnown_ before it looks at the price.
      priceKnown_ = priceLabel && parsePrice(priceLabel->text, price);
      if (priceKnown_)
        gunPrice = price;
      else
        engine().log().write("Gun store: rifle " + std::to_string(i) + " has no readable price");
      if (priceLabel) priceLabel->setEnabled(true);
      show(at(arr_gunPriceImages, i), true);
      show(buy_button, true);
      show(GunLockImage, true);
      show(equipe_button, false);
      show(equiped_button, false);
    }
  }
}

// Call only once the rifle at arrayIndexer is known to be owned, as ownership isn't checked here.
// Exactly one of Equip and the marker is turned on.
void GunStore_manage::showOwnedControls() {
  show(GunLockImage, false);
  show(buy_button, false);
  const bool equipped = engine().prefs().getInt(keys::EquipeGun) == arrayIndexer;
  show(equipe_button, !equipped);
  show(equiped_button, equipped);
}

// With three rifles, index 0 offers only Next, 1 offers both and 2 only Previous; a single rifle
// hides both.
void GunStore_manage::updateArrows() {
  show(next_button, arrayIndexer != rifleCount() - 1);
  show(prev_button, arrayIndexer != 0);
}

// The command names are matched exactly; an unknown one does nothing but refresh the arrows.
void GunStore_manage::BtnController(const std::string& name) {
  auto& prefs = engine().prefs();
  if (name == "Next") {
    BtnGunSwipeControl();
    // The index is bounded here as well as by hiding the arrow, so Next on the last rifle plays
    // the sound and stays put.
    if (arrayIndexer < rifleCount() - 1) {
      ++arrayIndexer;
      setStats(arrayIndexer);
      showRifle();
    }
  }
  if (name == "Previous") {
    BtnGunSwipeControl();
    if (arrayIndexer > 0) {
      --arrayIndexer;
      setStats(arrayIndexer);
      showRifle();
    }
  }
  if (name == "Buy") {
    BtnSoundControl();
    if (!priceKnown_) {
      engine().log().write("Gun store: rifle " + std::to_string(arrayIndexer) + " is not for sale");
    } else {
      // Having exactly the price is enough: at 500, a cash of 500 opens the dialog and 499 the
      // not-enough message. Nothing is spent until Yes.
      if (prefs.getInt(keys::Cash) >= gunPrice) {
        if (confirmationText) confirmationText->text = " $ " + std::to_string(gunPrice);
        show(ConfirmBuy, true);
        confirmation = true;
      }
      if (prefs.getInt(keys::Cash) < gunPrice) {
        show(NECMessage, true);
        confirmation = false;
      }
    }
  }
  if (name == "Equipe") {
    BtnSoundControl();
    if (owned(arrayIndexer)) {
      // showOwnedControls compares against EquipeGun when the player pages back to this rifle;
      // CurrentGun receives the same index.
      prefs.setInt(keys::EquipeGun, arrayIndexer);
      prefs.setInt(keys::CurrentGun, arrayIndexer);
    }
    show(buy_button, false);
    show(equipe_button, false);
    show(equiped_button, true);
  }
  if (name == "Back") {
    BtnSoundControl();
    // "Main" is the menu scene under another name.
    engine().loadScene("Main");
  }
  updateArrows();
}

// Yes closes the dialog even when the offer is refused, and No writes nothing to the store. Any
// other name only clicks.
void GunStore_manage::YNButton(const std::string& btnName) {
  BtnSoundControl();
  if (btnName == "Yes") {
    auto& prefs = engine().prefs();
    // The dialog leaves the arrows and the Buy control usable: a page turned while it is open
    // must not sell a rifle already owned, nor one the cash no longer covers.
    if (confirmation && (owned(arrayIndexer) || prefs.getInt(keys::Cash) < gunPrice)) {
      engine().log().write("Gun store: the offer no longer stands");
      confirmation = false;
    }
    // Tested again because the check above may just have withdrawn the offer.
    if (confirmation) {
      if (engine::Text* priceLabel = at(arr_GunPrice, arrayIndexer)) priceLabel->setEnabled(false);
      show(at(arr_gunPriceImages, arrayIndexer), false);
      show(GunLockImage, false);
      {
        // The rifle and its price land together: a crash between them must not leave one alone.
        engine::PreferencesTransaction purchase(prefs);
        prefs.setInt(keys::buyGun(arrayIndexer), 1);
        // The price is widened to 64 bits before it is negated and handed to cashSum as a negative
        // amount.
        prefs.setInt(keys::Cash, cashSum(prefs.getInt(keys::Cash), -int64_t{gunPrice}));
      }
      // Reads the cash back from the store, so the label shows the amount cashSum produced.
      if (totalCashText) totalCashText->text = "$ " + std::to_string(prefs.getInt(keys::Cash));
      show(buy_button, false);
      // Buying does not equip: EquipeGun is unchanged, so the new rifle offers Equip and not the
      // marker.
      show(equipe_button, true);
      show(equiped_button, false);
    }
    show(ConfirmBuy, false);
  } else if (btnName == "No") {
    show(ConfirmBuy, false);
  }
}

void GunStore_manage::OKButton() {
  BtnSoundControl();
  show(NECMessage, false);
}

void GunStore_manage::BtnGunSwipeControl() { playUiSound(*this, GunSwipeSound); }

void GunStore_manage::BtnSoundControl() { playUiSound(*this, BtnClickSound); }

// The cash is paid in the first step, before the wait, so the two seconds only time the message.
// Each call pays another 250, as nothing here remembers an earlier reward.
void GunStore_manage::adReward() {
  startSequence(engine::Sequence()
                    .then([this] {
                      show(BtnVideoad, false);
                      show(BtnVideoadTwo, false);
                      auto& prefs = engine().prefs();
                      prefs.setInt(keys::Cash, cashSum(prefs.getInt(keys::Cash), 250));
                      if (totalCashText) totalCashText->text = std::to_string(prefs.getInt(keys::Cash));
                      if (CongoTxt) {
                        CongoTxt->setEnabled(true);
                        CongoTxt->text = "Congratulations!! you got 250 $";
                      }
                    })
                    .wait(2.0f)
                    .then([this] {
                      // CongoTxt is tested again in this step because it is a separate callback
                      // that runs after the wait.
                      if (CongoTxt) CongoTxt->setEnabled(false);
                      engine().log().write("Gun store reward paid");
                    }));
}

}  // namespace wildpath
