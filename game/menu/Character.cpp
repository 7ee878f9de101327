/*
 * Registers the abstract Character type, with no fields or operations.
 */
#include "game/menu/Character.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(Character) {}

}  // namespace game
