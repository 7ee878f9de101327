/*
 * Looks up the button on its own object and the label on its first child and keeps both; a
 * reference that is not live is looked up again at the next call.
 */
#include "game/rewards/BonusButton.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void BonusButton::awake() {
  button();
  label();
}

engine::Button* BonusButton::button() {
  if (!_bonusButton.live()) _bonusButton = getComponent<engine::Button>();
  return _bonusButton.get();
}

engine::Text* BonusButton::label() {
  if (!_bonusText.live() && !gameObject().children().empty())
    _bonusText = gameObject().children().front()->getComponent<engine::Text>();
  return _bonusText.get();
}

KESTREL_REGISTER(BonusButton) { r.field(MEMBER(_bonusId)).field(MEMBER(_bonusButton)).field(MEMBER(_bonusText)); }

}  // namespace game
