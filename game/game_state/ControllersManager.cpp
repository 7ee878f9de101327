/*
 * Registers the scene marker with the engine's type registry, without any fields.
 */
#include "game/game_state/ControllersManager.h"

#include "engine/core/TypeRegistry.h"

namespace game {
KESTREL_REGISTER(ControllersManager) {}
}  // namespace game
