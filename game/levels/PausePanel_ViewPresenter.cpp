/*
 * Registers the paused objective's label by name and does nothing else.
 */
#include "game/levels/PausePanel_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(PausePanel_ViewPresenter) { r.field(MEMBER(_objectiveText)); }

}  // namespace game
