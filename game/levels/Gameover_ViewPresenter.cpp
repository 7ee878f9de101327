/*
 * Registers the game-over panel's two buttons as fields; it has no behaviour.
 */
#include "game/levels/Gameover_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(Gameover_ViewPresenter) { r.field(MEMBER(restartLevel_btn)).field(MEMBER(mainMenu_btn)); }

}  // namespace game
