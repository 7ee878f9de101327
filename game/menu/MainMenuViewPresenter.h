#pragma once
// The level framework's main-menu panel: opens the booster store.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

class MainMenuViewPresenter : public engine::Component {
 public:
  engine::Ref<engine::Button> btnPlay;
  engine::Ref<engine::Button> btnMoreApps;
  engine::Ref<engine::GameObject> _uiController;  // the scene's results controller, found by the name "UI"

  void awake() override;
  void Onclick_Store();
  void OnButtonClick(engine::GameObject* button);
};

}  // namespace game
