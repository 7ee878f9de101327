/*
 * Hides the objective panel on OK and later hands control back to the tutorial manager, which
 * refills this component's label and shows the panel again.
 */
#include "game/levels/TutorialUIManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/levels/TutorialManager.h"
#include "game/menu/MenuSupport.h"

namespace game {

TutorialManager* TutorialUIManager::mTutorialManager() {
  // Searches the scene again whenever the cached reference is not live; callers must handle null.
  if (!_tutorialManager.live()) _tutorialManager = world().findObjectOfType<TutorialManager>();
  return _tutorialManager.get();
}

void TutorialUIManager::Reset_UI() { engine::log::line("Reset UI called"); }

void TutorialUIManager::Objective_OK_Pressed() {
  menu::show(_objectivePanel, false);
  // The tutorial's counter moves only when this delay ends, so the panel stays hidden meanwhile.
  invoke(&TutorialUIManager::Next_Objective, kNextObjectiveDelay);
}

void TutorialUIManager::Next_Objective() {
  if (TutorialManager* t = mTutorialManager())
    t->Next_Objective();
  else
    engine::log::error("Tutorial interface: no tutorial to move on");
}

KESTREL_REGISTER(TutorialUIManager) {
  r.field(MEMBER(_tutorialManager))
      .field(MEMBER(_objectiveText))
      .field(MEMBER(_objectivePanel))
      .op(MEMBER(mTutorialManager))
      .op(MEMBER(Reset_UI))
      .op(MEMBER(Objective_OK_Pressed))
      .op(MEMBER(Next_Objective));
}

}  // namespace game
