/*
 * Finds the results controller on demand and registers the lookup as an operation.
 */
#include "game/levels/HUDViewPresenter.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/levels/_UIController.h"

namespace game {

_UIController* HUDViewPresenter::mUIController() {
  // A reference that is no longer live is looked up again; callers must expect null.
  if (!_uiController.live())
    if (engine::GameObject* ui = world().find("UI")) _uiController = ui->getComponent<_UIController>();
  return _uiController.get();
}

KESTREL_REGISTER(HUDViewPresenter) { r.field(MEMBER(_uiController)).op(MEMBER(mUIController)); }

}  // namespace game
