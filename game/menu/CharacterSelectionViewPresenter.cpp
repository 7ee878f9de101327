/*
 * Registers CharacterSelectionViewPresenter with the type registry, without fields or operations.
 */
#include "game/menu/CharacterSelectionViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(CharacterSelectionViewPresenter) {}

}  // namespace game
