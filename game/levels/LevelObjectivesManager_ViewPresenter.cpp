/*
 * Registers the link to the owning level and logs the object's name once, when the objectives are
 * first shown.
 */
#include "game/levels/LevelObjectivesManager_ViewPresenter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/levels/Level.h"

namespace game {

void LevelObjectivesManager_ViewPresenter::start() {
  engine::log::line(engine::cat("Level objectives ready: ", gameObject().name()));
}

KESTREL_REGISTER(LevelObjectivesManager_ViewPresenter) { r.field(MEMBER(_level)); }

}  // namespace game
