/*
 * Takes life from a truck or bus for each collision that counts and raises the level-failed event
 * when none is left. A hit sets isHit, which blocks further ones until the delayed CollisionTimer
 * clears it. Apart from that, it completes level checkpoints, either directly or after a delay.
 */
#include "game/gameplay/CollisionDetectionManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/PlayersPart.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/_UIController.h"

namespace game {

// Life is filled from startLife here, so a later change to startLife does not alter the current
// life.
void CollisionDetectionManager::awake() { _vehicleLife = startLife; }

void CollisionDetectionManager::start() { isHit = false; }

void CollisionDetectionManager::onTriggerEnter(engine::Collider& other) {
  engine::log::line(engine::cat("Trigger entered: ", other.gameObject().name(), " tag ", other.gameObject().tag()));
}

void CollisionDetectionManager::onCollisionEnter(const engine::Collision& c) {
  if (isHit) return;
  engine::log::line(engine::cat("Hit: ", isHit));
  bool ownVehicle = gameObject().compareTag("Truck") || gameObject().compareTag("Bus");
  bool street = c.gameObject.live() && c.gameObject->compareTag("Street");
  // Contacts that do not count leave before isHit is set, so brushing the street does not start
  // the guard and hide a real hit that follows.
  if (!ownVehicle || street || !playerHadPart(gameObject(), c)) return;
  isHit = true;
  if (_audioSource.live()) _audioSource->playOneShot(_collisionSound);
  // The delay starts with the hit that counted; contacts during the guard return early and do not
  // extend it.
  invoke(&CollisionDetectionManager::CollisionTimer, hitGuardSeconds);
  _vehicleLife -= damagePerHit;
  // Tested after the subtraction: the seventh hit takes 10 to -5 and fails the ride.
  if (_vehicleLife <= 0) _EventManager::OnLevelFailed().invoke();
}

void CollisionDetectionManager::CollisionTimer() { isHit = false; }

void CollisionDetectionManager::Checkpoint_Achieved(engine::Ref<Checkpoint> checkpoint) {
  // The reference is weak, so a checkpoint that has been destroyed is skipped.
  if (Checkpoint* cp = checkpoint.get()) cp->Update_Checkpoint();
}

void CollisionDetectionManager::Show_Objective_Panel(std::string) {
  engine::log::line("Showing objective panel from Collision Detection Manager");
}

engine::Routine CollisionDetectionManager::Timer(float time, int mode, engine::Ref<Checkpoint> checkpoint) {
  engine::log::line(engine::cat("Checkpoint timer: ", time, " s, case ", mode));
  co_await engine::wait::seconds(time);
  // Any other mode just waits and ends without touching the checkpoint.
  if (mode != 0) co_return;
  engine::log::line("Case 0");
  // Resolved only after the wait, as the checkpoint may have gone in the meantime.
  Checkpoint* cp = checkpoint.get();
  if (!cp) co_return;
  if (cp->waypoint_position.live())
    if (engine::GameObject* objectives = cp->Checkpoint_Objectives_GO.get()) objectives->setActive(false);
  // The interface object is shown before the checkpoint updates, whether or not there were
  // objectives to hide.
  if (auto* ui = _UIController::Instance.get()) ui->gameObject().setActive(true);
  cp->Update_Checkpoint();
}

KESTREL_REGISTER(CollisionDetectionManager) {
  using C = CollisionDetectionManager;
  r.field("_collisionSound", &C::_collisionSound)
      .field("_audioSource", &C::_audioSource)
      .field("startLife", &C::startLife)
      .field("damagePerHit", &C::damagePerHit)
      .field("hitGuardSeconds", &C::hitGuardSeconds)
      .prop("_vehicleLife", &C::vehicleLife)
      .prop("isHit", &C::hit)
      .op("CollisionTimer", &C::CollisionTimer)
      .op("Checkpoint_Achieved", &C::Checkpoint_Achieved)
      .op("Show_Objective_Panel", &C::Show_Objective_Panel)
      .routine("Timer", &C::Timer);
}

}  // namespace game
