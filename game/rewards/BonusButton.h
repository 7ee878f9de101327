#pragma once
// One day's button of the bonus panel: its index in the panel's list (given by the panel), its
// own button, and the text label of its first child. When created it finds the button and the
// label; until the panel activates it, the button cannot be pressed.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class BonusButton : public engine::Component {
 public:
  int _bonusId = 0;
  engine::Ref<engine::Button> _bonusButton;
  engine::Ref<engine::Text> _bonusText;

  void awake() override;
  // The button and label, found now if they were not yet (the panel may reach a button
  // before the button's object has been shown for the first time).
  engine::Button* button();
  engine::Text* label();
};

}  // namespace game
