/*
 * Registers the timer label, pause button and level label by name; the class adds no behaviour.
 */
#include "game/levels/MainUI_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(MainUI_ViewPresenter) {
  r.field("Timer_Text", &MainUI_ViewPresenter::Timer_Text)
      .field("btn_pauseButton", &MainUI_ViewPresenter::btn_pauseButton)
      .field("LevelText", &MainUI_ViewPresenter::LevelText);
}

}  // namespace game
