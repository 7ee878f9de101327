/*
 * The main-menu panel's side of opening the store: it hands itself to MenuManager, which shows the
 * store, stacks this panel and hides it.
 */
#include "game/menu/MainMenuViewPresenter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/menu/MenuManager.h"

namespace game {

// The search takes in inactive objects, so a controller that starts hidden is found too.
void MainMenuViewPresenter::awake() { _uiController = world().findIncludingInactive("UI"); }

void MainMenuViewPresenter::Onclick_Store() {
  auto* mm = MenuManager::Instance.get();
  // Without a menu manager the panel stays as it is and an error is logged.
  if (!mm) {
    engine::log::error("MainMenuViewPresenter: no menu manager to open the store with");
    return;
  }
  mm->openStoreFrom(gameObject());
}

void MainMenuViewPresenter::OnButtonClick(engine::GameObject* button) {
  // The panel's own buttons are named; none of them does anything more here.
  if (!button) return;
  const std::string& n = button->name();
  if (n == "PlayButton" || n == "SettingsButton" || n == "MoreAppsButton") return;
}

KESTREL_REGISTER(MainMenuViewPresenter) {
  r.field(MEMBER(btnPlay))
      .field(MEMBER(btnMoreApps))
      .field(MEMBER(_uiController))
      .op(MEMBER(Onclick_Store))
      .op(MEMBER(OnButtonClick));
}

}  // namespace game
