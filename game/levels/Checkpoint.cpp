/*
 * Carries a checkpoint from being shown to being completed, then hands over to the next in its
 * chain. Enabling it puts up the objective and schedules the freeze. A later report runs from
 * Update_Checkpoint through Checkpoint_Completed to Get_Next_Checkpoint, which either passes the
 * level or activates the following checkpoint, whose own onEnable repeats the cycle. The manager
 * must have numbered the chain beforehand, since ID decides which checkpoint follows.
 */
#include "game/levels/Checkpoint.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/game_state/ControllersManager.h"
#include "game/game_state/_EventManager.h"
#include "game/levels/CheckpointManager_ViewPresenter.h"
#include "game/levels/_UIController.h"

namespace game {

void Checkpoint::awake() {
  // Calling front() on an empty list is undefined, so a childless checkpoint logs an error and
  // leaves waypoint_position as it was.
  if (gameObject().children().empty())
    engine::log::error(engine::cat("Checkpoint ", gameObject().name(), " has no first child for its waypoint"));
  else
    waypoint_position = gameObject().children().front();
}

void Checkpoint::onEnable() {
  isActivated = true;
  _UIController* ui = mUIController();
  if (!ui || !ui->Objective_Panel.live()) {
    engine::log::error(engine::cat("Checkpoint ", gameObject().name(), ": no objective panel to show its objective"));
  } else {
    ui->Objective_Panel->gameObject().setActive(true);
    ui->Show_Checkpoint_Panel(_checkpointObjective);  // the text, and the panel in over 0.4 s
  }
  // The delay equals kPanelSlideSeconds, so the freeze falls due as the panel's slide ends and not
  // halfway through it.
  invoke(&Checkpoint::CheckpointTimer, kFreezeDelay);
}

void Checkpoint::onDisable() { isActivated = false; }

CheckpointManager_ViewPresenter* Checkpoint::mCheckpointManager() {
  // Looked up on first use, and again if the cached reference has died; without a parent the
  // result is null.
  if (!_checkpointManager_ViewPresenter.live())
    if (engine::GameObject* parent = gameObject().parent())
      _checkpointManager_ViewPresenter = parent->getComponent<CheckpointManager_ViewPresenter>();
  return _checkpointManager_ViewPresenter.get();
}

ControllersManager* Checkpoint::mControllersManager() {
  if (!_controllersManager.live()) _controllersManager = world().findObjectOfType<ControllersManager>();
  return _controllersManager.get();
}

_UIController* Checkpoint::mUIController() {
  if (!_uiController.live()) _uiController = world().findObjectOfType<_UIController>();
  return _uiController.get();
}

// Sets only the flag; showing the panel and timing the freeze belong to onEnable.
void Checkpoint::Initialize_Checkpoint() { isActivated = true; }

void Checkpoint::Update_Checkpoint() {
  engine::log::line("Update checkpoint called");
  if (!isCompleted) Checkpoint_Completed();
}

void Checkpoint::Checkpoint_Completed() {
  engine::log::line("Checkpoint completed called");
  // Marked before moving on, so a further report that arrives while the level is being passed is
  // turned away in Update_Checkpoint.
  isCompleted = true;
  Get_Next_Checkpoint();
}

void Checkpoint::Get_Next_Checkpoint() {
  CheckpointManager_ViewPresenter* manager = mCheckpointManager();
  if (!manager) {
    engine::log::error(engine::cat("Checkpoint ", gameObject().name(), " is not in a checkpoint chain"));
    return;
  }
  // In a chain of three, ID 1 gives 2, which is below 3, and goes on; ID 2 gives 3 and passes the
  // level.
  if (ID + 1 >= static_cast<int>(manager->checkpoints.size())) {
    engine::log::line("Level Completed");
    _EventManager::OnLevelPassed().invoke();
    return;  // the last checkpoint stays visible
  }
  manager->Update_CheckpointManager(ID + 1);
  Checkpoint* next = manager->_current_active_checkpoint.get();
  if (!next) return;
  engine::log::line(engine::cat("Getting Next checkopoint: ", next->gameObject().name()));
  engine::log::line(engine::cat("Next checkpoint id: ", next->ID));
  // The next checkpoint is shown before this one is hidden; the early returns above leave this one
  // visible.
  next->gameObject().setActive(true);
  gameObject().setActive(false);
}

void Checkpoint::CheckpointTimer() {
  engine::log::line("--- >>> Doing Timescale 0 :D");
  engine::time::setTimeScale(0);
}

KESTREL_REGISTER(Checkpoint) {
  r.field(MEMBER(_checkpointManager_ViewPresenter))
      .field(MEMBER(_controllersManager))
      .field(MEMBER(_uiController))
      .field(MEMBER(waypoint_position))
      .field(MEMBER(Checkpoint_Objectives_GO))
      .field(MEMBER(isActivated))
      .field(MEMBER(isCompleted))
      .field(MEMBER(ID))
      .field(MEMBER(_checkpointObjective))
      .op(MEMBER(mCheckpointManager))
      .op(MEMBER(mControllersManager))
      .op(MEMBER(mUIController))
      .op(MEMBER(Initialize_Checkpoint))
      .op(MEMBER(Update_Checkpoint))
      .op(MEMBER(Checkpoint_Completed))
      .op(MEMBER(Get_Next_Checkpoint))
      .op(MEMBER(CheckpointTimer));
}

}  // namespace game
