/*
 * Keeps a target's hit points and carries out its death. ApplyDamage takes off the damage and
 * calls Dead with the hit's suffix once none are left; update does the same with a random body
 * when it finds hp at 0 or below. Dead swaps the target for a body in the same pose and reports to
 * the mission controller, and AfterDead passes the points to the score keeper.
 */
#include "wildlife/damage_manager.h"

#include <algorithm>
#include <climits>

#include "mission/game_manager.h"
#include "platform/kit/effect_events.h"
#include "platform/kit/score_keeper.h"

namespace wildpath {

namespace {
constexpr float kBodySeconds = 2.0f;
constexpr float kTargetSeconds = 1.0f;
}  // namespace

void DamageManager::describe(engine::ClassBuilder<DamageManager>& c) {
  c.field("deadbody", &DamageManager::deadbody, "dead-body templates, picked by the killing zone's Suffix");
  c.field("hp", &DamageManager::hp, "hit points left");
  c.field("Score", &DamageManager::Score, "points for the kill (x5 for a head kill)");
  c.field("distancedamage", &DamageManager::distancedamage, "length of the last damaging shot");
  c.field("GameManager", &DamageManager::GameManager, "mission controller on GameManager (found at start)");
  c.op("Dead", &DamageManager::Dead, "kill the target with this dead-body index");
  c.op("AfterDead", &DamageManager::AfterDead, "score the kill on the score keeper");
}

void DamageManager::start() {
  if (engine::SceneObject* gm = engine().find("GameManager")) GameManager = gm->getComponent<gameManager>();
}

void DamageManager::update() {
  // Nothing to finish a death with when there is no dead body at all: the target stays, uncounted.
  if (hp > 0 || deadbody.empty()) return;
  Dead(engine().random().range(0, static_cast<int>(deadbody.size())));
}

void DamageManager::ApplyDamage(int damage, engine::Vec3 velosity, float distance, int suffix) {
  (void)velosity;
  // A target already out of hit points ignores further hits, so they neither call Dead again nor
  // change the recorded distance.
  if (hp < 1) return;
  // Widened so that no damage, however large or negative, wraps the hit points around.
  hp = static_cast<int>(std::clamp<long long>(static_cast<long long>(hp) - damage, INT_MIN, INT_MAX));
  // Set before Dead, because AfterDead hands this distance to the score keeper.
  distancedamage = distance;
  if (hp <= 0) Dead(suffix);
}

void DamageManager::Dead(int suffix) {
  // The suffix may be out of range or name an empty slot; then no body appears and the target
  // stays, with only the scoring below.
  if (suffix >= 0 && suffix < static_cast<int>(deadbody.size()) && deadbody[static_cast<size_t>(suffix)]) {
    engine::Engine& e = engine();
    engine::Transform& self = transform();
    engine::SceneObject* body = e.instantiate(*deadbody[static_cast<size_t>(suffix)], self.position(), self.rotation());
    // The body starts in its template's pose, so the target's current pose is copied onto it.
    CopyTransformsRecurse(self, *body);
    e.service<kit::EffectEvents>().emit(kit::EffectKind::Fall, self.position(), self.up());
    e.destroy(body, kBodySeconds);
    e.destroy(&object(), kTargetSeconds);
    // Hides the target in favour of the body at once; the destroy above removes it a second later,
    // and the body goes after two.
    object().setActive(false);
    if (GameManager) {
      GameManager->DeathCount(1);
      if (suffix == kHeadSuffix) GameManager->HeadShotCount(1);
    }
  }
  AfterDead(suffix);
}

void DamageManager::AfterDead(int suffix) {
  // With a Score of 50 a head kill gives 250 points, any other 50.
  const int points = suffix == kHeadSuffix ? Score * 5 : Score;
  if (auto* keeper = engine().findObjectOfType<kit::ScoreKeeper>()) keeper->AddScore(points, distancedamage);
}

// Walks the body's tree and pairs each child with the source's child of the same name. A child
// with no namesake keeps its template pose, and so does everything below it, since the walk does
// not go further there.
void DamageManager::CopyTransformsRecurse(const engine::Transform& source, engine::SceneObject& destination) {
  destination.transform().setPosition(source.position());
  destination.transform().setRotation(source.rotation());
  const engine::SceneObject& from = source.object();
  for (engine::SceneObject* child : destination.children())
    if (engine::SceneObject* twin = from.child(child->name())) CopyTransformsRecurse(twin->transform(), *child);
}

}  // namespace wildpath
