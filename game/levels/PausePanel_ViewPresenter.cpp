/*
 * Registers the label for the objective shown while paused; no behaviour.
 */
#include "game/levels/PausePanel_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(PausePanel_ViewPresenter) { r.field("_objectiveText", &PausePanel_ViewPresenter::_objectiveText); }

}  // namespace game
