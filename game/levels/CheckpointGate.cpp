/*
 * Recognises the player's car in a trigger volume and hands it the checkpoint to complete, looking
 * that up on the parent when none is set.
 */
#include "game/levels/CheckpointGate.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/CollisionDetectionManager.h"
#include "game/levels/Checkpoint.h"

namespace game {

void CheckpointGate::onTriggerEnter(engine::Collider& other) {
  if (reported_) return;
  auto* car = other.gameObject().getComponentInParent<CollisionDetectionManager>();
  // The tag is read from the object holding the component, so a collider on a child part of the
  // car counts too.
  if (!car || !car->gameObject().compareTag("Player")) return;
  if (!checkpoint.live())
    if (engine::GameObject* parent = gameObject().parent()) checkpoint = parent->getComponent<Checkpoint>();
  if (!checkpoint.live()) {
    engine::log::error(engine::cat("Gate ", gameObject().name(), " has no checkpoint to report"));
    return;
  }
  // Set only once a checkpoint is found, so a failed lookup leaves the gate able to report on a
  // later entry.
  reported_ = true;
  car->startCoroutine(&CollisionDetectionManager::Timer, reportDelay, 0, checkpoint);
}

KESTREL_REGISTER(CheckpointGate) {
  r.field("checkpoint", &CheckpointGate::checkpoint)
      .field("reportDelay", &CheckpointGate::reportDelay)
      .prop("reported", &CheckpointGate::reported);
}

}  // namespace game
