/*
 * Registers MenuBus_ViewPresenter with the type registry, without fields or operations.
 */
#include "game/menu/MenuBus_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(MenuBus_ViewPresenter) {}

}  // namespace game
