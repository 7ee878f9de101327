#pragma once
// The back key as a control: on a button's object, a release of the back key presses that
// button (when it could be pressed by the pointer: shown and interactable), so the key and the
// control do exactly the same.
#include "engine/core/Object.h"

namespace game {

class BackKeyButton : public engine::Component {
 public:
  void update() override;
};

}  // namespace game
