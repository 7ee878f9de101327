#include "game/game_state/_EventManager.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(_EventManager) { r.field("_winCounter", &_EventManager::_winCounter); }

}  // namespace game
