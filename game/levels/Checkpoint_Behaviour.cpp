/*
 * Finds the checkpoint chain above its object at start and writes a diagnostic line when a
 * helicopter leaves its trigger volume.
 */
#include "game/levels/Checkpoint_Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/game_state/_GameManager.h"
#include "game/levels/CheckpointManager_ViewPresenter.h"

namespace game {

void Checkpoint_Behaviour::start() {
  // The chain is expected two levels up, as in chain, checkpoint, this object; a missing parent or
  // grandparent gives null and the log line.
  engine::GameObject* parent = gameObject().parent();
  engine::GameObject* grandparent = parent ? parent->parent() : nullptr;
  checkpoint_parent = grandparent ? grandparent->getComponent<CheckpointManager_ViewPresenter>() : nullptr;
  if (!checkpoint_parent.live()) engine::log::line("checkpoint parent is still null");
}

void Checkpoint_Behaviour::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().compareTag("helicopter")) engine::log::line("Deactivating switching button");
}

_GameManager* Checkpoint_Behaviour::_Game_Manager() {
  // Searches the scene only while no live manager is cached, so repeated calls stay cheap once one
  // is found.
  if (!_gameManager.live()) _gameManager = world().findObjectOfType<_GameManager>();
  return _gameManager.get();
}

KESTREL_REGISTER(Checkpoint_Behaviour) {
  r.field(MEMBER(_gameManager)).field(MEMBER(checkpoint_parent)).op(MEMBER(_Game_Manager));
}

}  // namespace game
