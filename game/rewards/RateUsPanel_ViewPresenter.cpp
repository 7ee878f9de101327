/*
 * Registers the component by name, with no fields or operations.
 */
#include "game/rewards/RateUsPanel_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(RateUsPanel_ViewPresenter) {}

}  // namespace game
