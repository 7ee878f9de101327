#pragma once
// One checkpoint of a chain (a child of a CheckpointManager_ViewPresenter).
//
// Becoming visible (enabled) makes it the checkpoint to reach: the results controller's
// objective panel is shown with its objective text and slides in over 0.4 s, and 0.4 s of
// scaled time later the game freezes (CheckpointTimer: time scale 0) until the panel's OK.
// An OK pressed before the freeze is due takes the freeze away with the panel (the results
// controller's OK_Objective_Panel cancels it), so it never lands on a panel on its way out.
// Completing it (Update_Checkpoint, reported by the collision component when the player's car
// reaches it) shows the next checkpoint and hides this one; completing the last writes
// "Level Completed" and passes the level (OnLevelPassed), and the last stays visible.
// A checkpoint is completed once: a repeated report only writes its diagnostic line.
#include <string>

#include "engine/core/Object.h"

namespace game {

class CheckpointManager_ViewPresenter;
class ControllersManager;
class _UIController;

class Checkpoint : public engine::Component {
 public:
  engine::Ref<CheckpointManager_ViewPresenter> _checkpointManager_ViewPresenter;  // cached: on the parent
  engine::Ref<ControllersManager> _controllersManager;                            // cached; not used otherwise
  engine::Ref<_UIController> _uiController;                                       // cached: the first in the scene
  engine::Ref<engine::GameObject> waypoint_position;                              // the first child, taken at creation
  engine::Ref<engine::GameObject> Checkpoint_Objectives_GO;  // hidden when the checkpoint is reached
  bool isActivated = false;
  bool isCompleted = false;
  int ID = 0;  // position in the chain, given by the manager
  std::string _checkpointObjective;

  static constexpr float kPanelSlideSeconds = 0.4f;
  static constexpr double kFreezeDelay = 0.4;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  CheckpointManager_ViewPresenter* mCheckpointManager();
  ControllersManager* mControllersManager();
  _UIController* mUIController();

  void Initialize_Checkpoint();
  void Update_Checkpoint();
  void Checkpoint_Completed();
  void Get_Next_Checkpoint();
  void CheckpointTimer();
};

}  // namespace game
