#pragma once
// The HUD's way to the results controller: the _UIController on the scene object named "UI",
// found on first use and cached.
#include "engine/core/Object.h"

namespace game {

class _UIController;

class HUDViewPresenter : public engine::Component {
 public:
  engine::Ref<_UIController> _uiController;
  _UIController* mUIController();
};

}  // namespace game
