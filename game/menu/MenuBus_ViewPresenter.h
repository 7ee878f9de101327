#pragma once
// A panel the level framework declares for menus this game does not have; it has no behaviour.
#include "engine/core/Object.h"

namespace game {

class MenuBus_ViewPresenter : public engine::Component {};

}  // namespace game
