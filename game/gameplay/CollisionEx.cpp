/*
 * Blows up the player's vehicle once and reports the level as failed. Explode starts the effect
 * and the sound at once, then leaves the timed part to the Blast routine, which may add a camera,
 * waits, hides everything and raises the event. The collision handlers stand apart from this: they
 * log contacts and deal with water volumes.
 */
#include "game/gameplay/CollisionEx.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/game_state/Enums.h"
#include "game/game_state/_EventManager.h"
#include "game/levels/_GameplayManager.h"

namespace game {
namespace {
// The level manager's controller type; none without one.
bool helicopterController() {
  // Looked up at each call, so the answer follows the manager's current setting.
  const _GameplayManager* manager = engine::world().findFirstOfType<_GameplayManager>();
  return manager && manager->SelectedController == eControllerType::Helicopter;
}
}  // namespace

void CollisionEx::onCollisionEnter(const engine::Collision& c) {
  if (c.gameObject.live()) engine::log::line(engine::cat("layer: ", c.gameObject->layer()));
}

void CollisionEx::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& volume = other.gameObject();
  engine::log::line(engine::cat("trigger tag: ", volume.tag()));
  if (!volume.compareTag("Water")) return;
  if (auto* rb = volume.getComponent<engine::RigidBody>()) rb->setIsKinematic(true);
}

void CollisionEx::Explode() {
  if (exploded_) return;
  // Set before anything else happens, so a second call during the blast finds it and returns.
  exploded_ = true;
  if (auto* ps = explosion_ps.get()) {
    // The effect's object is shown first, since Blast hides it again at the end.
    ps->gameObject().setActive(true);
    ps->play();
  }
  if (auto* source = audio_source.get()) source->playOneShot(explosion_sfx);
  startCoroutine(&CollisionEx::Blast);
}

engine::Routine CollisionEx::Blast() {
  // The controller type is read before the wait; a change during the blast has no effect on the
  // camera.
  if (helicopterController() && cameraTemplate) {
    // Without a spawn point the copy is still made, just with no position given.
    if (auto* at = _cameraSpawnPosition.get())
      world().instantiate(cameraTemplate, at->transform().position(), at->transform().rotation());
    else
      world().instantiate(cameraTemplate);
  }
  co_await engine::wait::seconds(kBlastSeconds);
  if (auto* ps = explosion_ps.get()) ps->gameObject().setActive(false);
  gameObject().setActive(false);
  // Raised last, so its handlers find the vehicle already hidden.
  _EventManager::OnLevelFailed().invoke();
}

KESTREL_REGISTER(CollisionEx) {
  using C = CollisionEx;
  r.field("explosion_ps", &C::explosion_ps)
      .field("explosion_sfx", &C::explosion_sfx)
      .field("audio_source", &C::audio_source)
      .field("_cameraSpawnPosition", &C::_cameraSpawnPosition)
      .prop("exploded", &C::exploded)
      .op("Explode", &C::Explode)
      .routine("Blast", &C::Blast);
}

}  // namespace game
