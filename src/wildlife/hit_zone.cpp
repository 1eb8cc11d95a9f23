#include "wildlife/hit_zone.h"

#include <cmath>

#include "mission/hit_notice.h"
#include "platform/kit/bullet.h"
#include "wildlife/hit_reaction.h"

namespace wildpath {

void HitZone::start() {
  if (engine::SceneObject* gm = engine().find("GameManager")) GameManager = gm->getComponent<gameManager>();
  if (!damageManage && RootObject) damageManage = RootObject->getComponent<DamageManager>();
}

int HitZone::zoneDamage(int bulletDamage, float mult) {
  const float d = static_cast<float>(bulletDamage) * mult;
  if (std::isnan(d)) return 0;
  // Casting a float beyond int's range is undefined; the largest floats below the limits stand in.
  if (d >= 2147483520.0f) return 2147483520;
  if (d <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(d);
}

void HitZone::OnHit(const engine::RaycastHit& hit, kit::Bullet& bullet) {
  const float distance = engine::distance(bullet.startPoint, hit.point);
  if (damageManage) {
    const bool alive = damageManage->hp >= 1;
    damageManage->ApplyDamage(zoneDamage(bullet.damage, DamageMult), engine::Vec3(0.0f), distance, Suffix);
    const bool kill = alive && damageManage->hp <= 0;
    // Paid on every hit, a killing one or one on a target already at 0 hp alike.
    const int cash = engine().random().range(cashMin_, cashMax_ + 1);
    if (GameManager) GameManager->CalculateCash(cash);
    // Found hidden too: the HUD gives way to the bullet camera, which is up when most shots land.
    if (auto* notice = engine().findObjectOfType<HitNotice>(true))
      notice->Show(cash, Suffix == DamageManager::kHeadSuffix, distance, kill);
    if (auto* reaction = RootObject ? RootObject->getComponent<HitReaction>() : nullptr) reaction->Hit();
  }
  PlayImpactSound(hit.point);
  ShowImpactEffect(hit);
}

}  // namespace wildpath
