/*
 * Registers the panel's next, restart and main menu controls under their field names; no behaviour
 * is defined here.
 */
#include "game/levels/LevelComplete_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(LevelComplete_ViewPresenter) {
  r.field("next_btn", &LevelComplete_ViewPresenter::next_btn)
      .field("restartLevel_btn", &LevelComplete_ViewPresenter::restartLevel_btn)
      .field("mainMenu_btn", &LevelComplete_ViewPresenter::mainMenu_btn);
}

}  // namespace game
