/*
 * Registers three interface references by name; the component adds no behaviour of its own.
 */
#include "game/levels/MainUI_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(MainUI_ViewPresenter) {
  r.field(MEMBER(Timer_Text)).field(MEMBER(btn_pauseButton)).field(MEMBER(LevelText));
}

}  // namespace game
