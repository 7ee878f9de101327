/*
 * Registers the objective notice's text label as a field.
 */
#include "game/levels/LevelObjectivePanel_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(LevelObjectivePanel_ViewPresenter) { r.field(MEMBER(_objectiveText)); }

}  // namespace game
