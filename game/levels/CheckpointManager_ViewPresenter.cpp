/*
 * Builds the ordered list of checkpoints from the child objects and keeps track of the active one.
 * The list is filled in awake, before onEnable shows its first entry. After that each completed
 * checkpoint calls Update_CheckpointManager with the following ID and reads
 * _current_active_checkpoint back to learn which object to show.
 */
#include "game/levels/CheckpointManager_ViewPresenter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/_GameplayManager.h"

namespace game {

void CheckpointManager_ViewPresenter::awake() {
  engine::log::line(
      engine::cat("Checkpoint chain ", gameObject().name(), ": ", gameObject().children().size(), " checkpoints"));
  // A copy: hiding a child does not change the list, but the list is the object's own.
  const std::vector<engine::GameObject*> children = gameObject().children();
  for (engine::GameObject* child : children) {
    auto* cp = child->getComponent<Checkpoint>();
    if (!cp) {
      engine::log::error(engine::cat("Checkpoint chain ", gameObject().name(), ": '", child->name(),
                                     "' has no Checkpoint and is left out"));
      continue;
    }
    // The size before adding is the new entry's index. With children A, B and C where B has no
    // Checkpoint, A gets 0 and C gets 1.
    cp->ID = static_cast<int>(checkpoints.size());
    checkpoints.emplace_back(cp);
    child->setActive(false);
  }
}

void CheckpointManager_ViewPresenter::onEnable() {
  // Covers both an empty list, where front() would be undefined, and a first checkpoint that no
  // longer exists.
  if (checkpoints.empty() || !checkpoints.front().live()) {
    engine::log::error(engine::cat("Checkpoint chain ", gameObject().name(), " has no checkpoint to show"));
    return;
  }
  checkpoints.front()->gameObject().setActive(true);
  _current_active_checkpoint = checkpoints.front();
}

_GameplayManager* CheckpointManager_ViewPresenter::mGameplayManager() {
  if (!_gameplayManager.live()) _gameplayManager = world().findObjectOfType<_GameplayManager>();
  return _gameplayManager.get();
}

// Moves only the reference; the calling checkpoint does the showing and hiding. In the error text
// the size is cast to int before 1 is subtracted, so an empty chain prints -1 and not a wrapped
// unsigned number.
void CheckpointManager_ViewPresenter::Update_CheckpointManager(int id) {
  if (id < 0 || id >= static_cast<int>(checkpoints.size())) {
    engine::log::error(engine::cat("Checkpoint chain ", gameObject().name(), ": no checkpoint ", id, " (0 to ",
                                   static_cast<int>(checkpoints.size()) - 1, ")"));
    return;
  }
  _current_active_checkpoint = checkpoints[static_cast<std::size_t>(id)];
}

KESTREL_REGISTER(CheckpointManager_ViewPresenter) {
  r.field(MEMBER(_gameplayManager))
      .field(MEMBER(checkpoints))
      .field(MEMBER(_current_active_checkpoint))
      .op(MEMBER(mGameplayManager))
      .op(MEMBER(Update_CheckpointManager))
      .op(MEMBER(Toggle_Checkpoint));
}

}  // namespace game
