/*
 * Registers the panel's next, restart and main-menu buttons; it has no behaviour.
 */
#include "game/levels/LevelComplete_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(LevelComplete_ViewPresenter) {
  r.field(MEMBER(next_btn)).field(MEMBER(restartLevel_btn)).field(MEMBER(mainMenu_btn));
}

}  // namespace game
