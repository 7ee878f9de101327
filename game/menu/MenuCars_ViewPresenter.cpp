/*
 * Registers MenuCars_ViewPresenter with the type registry, without fields or operations.
 */
#include "game/menu/MenuCars_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(MenuCars_ViewPresenter) {}

}  // namespace game
