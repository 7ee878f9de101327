/*
 * Links the objective panel's OK control to the tutorial's sequence. Objective_OK_Pressed hides
 * the panel at once and schedules Next_Objective, which passes the request on to the scene's
 * TutorialManager. If none is found, an error line is written and nothing moves on.
 */
#include "game/levels/TutorialUIManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/levels/TutorialManager.h"
#include "game/menu/MenuSupport.h"

namespace game {

TutorialManager* TutorialUIManager::mTutorialManager() {
  // The scene is searched again only when the cached reference is no longer live; null means the
  // search found no tutorial.
  if (!_tutorialManager.live()) _tutorialManager = world().findObjectOfType<TutorialManager>();
  return _tutorialManager.get();
}

void TutorialUIManager::Reset_UI() { engine::log::line("Reset UI called"); }

void TutorialUIManager::Objective_OK_Pressed() {
  menu::show(_objectivePanel, false);
  invoke(&TutorialUIManager::Next_Objective, kNextObjectiveDelay);
}

void TutorialUIManager::Next_Objective() {
  if (TutorialManager* t = mTutorialManager())
    t->Next_Objective();
  else
    engine::log::error("Tutorial interface: no tutorial to move on");
}

KESTREL_REGISTER(TutorialUIManager) {
  using T = TutorialUIManager;
  r.field("_tutorialManager", &T::_tutorialManager)
      .field("_objectiveText", &T::_objectiveText)
      .field("_objectivePanel", &T::_objectivePanel)
      .op("mTutorialManager", &T::mTutorialManager)
      .op("Reset_UI", &T::Reset_UI)
      .op("Objective_OK_Pressed", &T::Objective_OK_Pressed)
      .op("Next_Objective", &T::Next_Objective);
}

}  // namespace game
