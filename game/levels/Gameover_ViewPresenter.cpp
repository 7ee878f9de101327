/*
 * Registers the game-over panel's two button references by name and adds no behaviour.
 */
#include "game/levels/Gameover_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(Gameover_ViewPresenter) {
  r.field("restartLevel_btn", &Gameover_ViewPresenter::restartLevel_btn)
      .field("mainMenu_btn", &Gameover_ViewPresenter::mainMenu_btn);
}

}  // namespace game
