/*
 * Steps through the objective texts and then loads the gameplay scene. It works in a loop with the
 * interface component: this class fills the label and shows the panel, the OK control there hides
 * it and, after a delay, calls Next_Objective here. The counter is the only record of progress,
 * and each side finds the other on demand.
 */
#include "game/levels/TutorialManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/app_flow/SceneNames.h"
#include "game/game_state/ControllersManager.h"
#include "game/game_state/StoredKeys.h"
#include "game/levels/TutorialUIManager.h"
#include "game/menu/MenuSupport.h"

namespace game {

void TutorialManager::start() {
  engine::log::line("Tutorial scene");
  if (TutorialUIManager* ui = mTutorialUIManager()) ui->Reset_UI();
  _tutorialTextCounter = 0;
  Set_Objective(0);
  // Stored as the tutorial starts, not when it is completed.
  engine::store().setInt(keys::kTutorial_Shown, 1);
}

ControllersManager* TutorialManager::mControllersManager() {
  // The scene is searched only while the cached reference is not live, so a reference set
  // beforehand is used as it is.
  if (!_controllersManager.live()) _controllersManager = world().findObjectOfType<ControllersManager>();
  return _controllersManager.get();
}

TutorialUIManager* TutorialManager::mTutorialUIManager() {
  if (!_tutorialUIManager.live()) _tutorialUIManager = world().findObjectOfType<TutorialUIManager>();
  return _tutorialUIManager.get();
}

// Shows an objective without moving the counter; callers set that themselves. A bad number or a
// missing interface is logged and leaves the panel unchanged.
void TutorialManager::Set_Objective(int ObjectiveNo) {
  engine::log::line(engine::cat("Objective No: ", ObjectiveNo));
  if (ObjectiveNo < 0 || ObjectiveNo >= static_cast<int>(_tutorialObjectives.size())) {
    engine::log::error(engine::cat("Tutorial: no objective ", ObjectiveNo, " (there are ",
                                   static_cast<int>(_tutorialObjectives.size()), ")"));
    return;
  }
  TutorialUIManager* ui = mTutorialUIManager();
  if (!ui) {
    engine::log::error("Tutorial: no interface to show the objective on");
    return;
  }
  menu::setText(ui->_objectiveText, _tutorialObjectives[static_cast<std::size_t>(ObjectiveNo)]);
  menu::show(ui->_objectivePanel, true);
  engine::log::line("Set Objective");
}

void TutorialManager::Next_Objective() {
  const int last = static_cast<int>(_tutorialObjectives.size()) - 1;
  if (last < 0) {
    engine::log::error("Tutorial: there are no objectives; on to the game");
    // A load already pending keeps its time: another call neither restarts the delay nor queues a
    // second load.
    if (!isInvoking(&TutorialManager::Load_Gameplay)) invoke(&TutorialManager::Load_Gameplay, kLoadDelay);
    return;
  }
  // With three objectives, last is 2: the first call moves 0 to 1 and shows it, the second reaches
  // 2 and schedules the load, and a third stays at 2. With a single objective, last is 0, so the
  // first call already takes the final branch.
  _tutorialTextCounter = std::min(_tutorialTextCounter + 1, last);  // never past the last one
  if (_tutorialTextCounter < last) {
    Set_Objective(_tutorialTextCounter);
    return;
  }
  showLast();
  if (!isInvoking(&TutorialManager::Load_Gameplay)) invoke(&TutorialManager::Load_Gameplay, kLoadDelay);
}

// Needs a non-empty list, which Next_Objective has checked before calling. Without an interface it
// returns quietly, and the caller still schedules the load, so the tutorial cannot get stuck here.
void TutorialManager::showLast() {
  TutorialUIManager* ui = mTutorialUIManager();
  if (!ui) return;
  menu::setText(ui->_objectiveText, _tutorialObjectives.back());
  menu::show(ui->_objectivePanel, true);
}

void TutorialManager::Load_Gameplay() {
  engine::log::line("Load Gameplay Called from TutorialManager");
  world().loadScene(sceneNames::kGamePlay);
}

KESTREL_REGISTER(TutorialManager) {
  using T = TutorialManager;
  r.field("_controllersManager", &T::_controllersManager)
      .field("_tutorialUIManager", &T::_tutorialUIManager)
      .field("_activeController", &T::_activeController)
      .field("_tutorialObjectives", &T::_tutorialObjectives)
      .field("_tutorialTextCounter", &T::_tutorialTextCounter)
      .op("mControllersManager", &T::mControllersManager)
      .op("mTutorialUIManager", &T::mTutorialUIManager)
      .op("Set_Objective", &T::Set_Objective)
      .op("Next_Objective", &T::Next_Objective)
      .op("Load_Gameplay", &T::Load_Gameplay);
}

}  // namespace game
