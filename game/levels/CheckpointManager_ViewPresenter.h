#pragma once
// The parent of a checkpoint chain: its children are the checkpoints, in order. When created
// it numbers them (ID 0, 1, ...) and hides them all; when enabled it shows the first and makes
// it the active one. Exactly one checkpoint is visible at a time (see Checkpoint).
//
// Decisions of this game: a child without a Checkpoint is a scene fault (an error line; it is
// left out of the chain, so IDs stay the positions in the chain), and an index outside the
// chain given to Update_CheckpointManager writes an error line and changes nothing.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class Checkpoint;
class _GameplayManager;

class CheckpointManager_ViewPresenter : public engine::Component {
 public:
  engine::Ref<_GameplayManager> _gameplayManager;      // cached; not used otherwise
  std::vector<engine::Ref<Checkpoint>> checkpoints;    // in child order, filled at creation
  engine::Ref<Checkpoint> _current_active_checkpoint;  // the checkpoint now visible

  void awake() override;
  void onEnable() override;

  _GameplayManager* mGameplayManager();
  void Update_CheckpointManager(int id);
  void Toggle_Checkpoint() {}
};

}  // namespace game
