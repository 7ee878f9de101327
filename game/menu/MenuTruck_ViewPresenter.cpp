/*
 * Registers MenuTruck_ViewPresenter with the type registry, without fields or operations.
 */
#include "game/menu/MenuTruck_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(MenuTruck_ViewPresenter) {}

}  // namespace game
