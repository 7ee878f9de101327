#include "game/gameplay/CollisionDetectionManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/PlayersPart.h"
#include "game/levels/_UIController.h"

namespace game {
namespace {
// A named reference field of a component (a checkpoint's), or nothing.
engine::GameObject* objectField(engine::Component& c, const char* name) {
  const engine::TypeInfo* t = c.typeInfo();
  const engine::FieldInfo* f = t ? t->findField(name) : nullptr;
  if (!f || !f->get) return nullptr;
  engine::Value v = f->get(c);
  if (v.is<engine::Ref<engine::GameObject>>()) return v.as<engine::Ref<engine::GameObject>>().get();
  if (v.is<engine::Ref<engine::Component>>()) {
    engine::Component* other = v.as<engine::Ref<engine::Component>>().get();
    return other ? &other->gameObject() : nullptr;
  }
  return nullptr;
}

// A checkpoint without the operation gets the engine's error line for a missing operation.
void updateCheckpoint(engine::Component& checkpoint) { checkpoint.call("Update_Checkpoint"); }
}  // namespace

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
  if (!ownVehicle || street || !playerHadPart(gameObject(), c)) return;
  isHit = true;
  if (_audioSource.live()) _audioSource->playOneShot(_collisionSound);
  invoke(&CollisionDetectionManager::CollisionTimer, hitGuardSeconds);
  _vehicleLife -= damagePerHit;
  if (_vehicleLife <= 0) _EventManager::OnLevelFailed().invoke();
}

void CollisionDetectionManager::CollisionTimer() { isHit = false; }

void CollisionDetectionManager::Checkpoint_Achieved(engine::Ref<engine::Component> checkpoint) {
  if (auto* cp = checkpoint.get()) updateCheckpoint(*cp);
}

void CollisionDetectionManager::Show_Objective_Panel(std::string) {
  engine::log::line("Showing objective panel from Collision Detection Manager");
}

engine::Routine CollisionDetectionManager::Timer(float time, int mode, engine::Ref<engine::Component> checkpoint) {
  engine::log::line(engine::cat("Checkpoint timer: ", time, " s, case ", mode));
  co_await engine::wait::seconds(time);
  if (mode != 0) co_return;
  engine::log::line("Case 0");
  engine::Component* cp = checkpoint.get();
  if (!cp) co_return;
  if (objectField(*cp, "waypoint_position"))
    if (engine::GameObject* objectives = objectField(*cp, "Checkpoint_Objectives_GO")) objectives->setActive(false);
  if (auto* ui = _UIController::Instance.get()) ui->gameObject().setActive(true);
  updateCheckpoint(*cp);
}

KESTREL_REGISTER(CollisionDetectionManager) {
  using C = CollisionDetectionManager;
  r.field(MEMBER(_collisionSound))
      .field(MEMBER(_audioSource))
      .field(MEMBER(startLife))
      .field(MEMBER(damagePerHit))
      .field(MEMBER(hitGuardSeconds))
      .prop("_vehicleLife", &C::vehicleLife)
      .prop("isHit", &C::hit)
      .op(MEMBER(CollisionTimer))
      .op(MEMBER(Checkpoint_Achieved))
      .op(MEMBER(Show_Objective_Panel))
      .routine(MEMBER(Timer));
}

}  // namespace game
