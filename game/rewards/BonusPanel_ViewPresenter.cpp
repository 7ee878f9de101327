/*
 * Pairs the panel's buttons with the manager's bonus records by index. start gives each button its
 * position, Activate_Bonus_Button makes one pressable, and Avail_Bonus uses the button's id to
 * look up the coins in DailyBonusManager. The button's interactable state is what stops a second
 * payment, so code that switches it on again allows another one.
 */
#include "game/rewards/BonusPanel_ViewPresenter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/Media.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"
#include "game/rewards/DailyBonusManager.h"

namespace game {

void BonusPanel_ViewPresenter::start() {
  // An empty slot is skipped but keeps its index, so slots 0 and 2 still get ids 0 and 2.
  for (std::size_t i = 0; i < _bonusButtonList.size(); ++i)
    if (BonusButton* b = _bonusButtonList[i].get()) b->_bonusId = static_cast<int>(i);
}

void BonusPanel_ViewPresenter::Activate_Bonus_Button(int buttonId) {
  engine::log::line("Activate Bonus called");
  BonusButton* b = buttonId >= 0 && buttonId < static_cast<int>(_bonusButtonList.size())
                       ? _bonusButtonList[static_cast<std::size_t>(buttonId)].get()
                       : nullptr;
  if (!b) {
    engine::log::warning(engine::cat("Activate_Bonus_Button: the bonus panel has no button ", buttonId));
    return;
  }
  if (engine::Button* button = b->button()) button->setInteractable(true);
  if (engine::Text* text = b->label()) text->text = kAvailText;
}

void BonusPanel_ViewPresenter::Avail_Bonus(engine::Ref<BonusButton> pressed) {
  engine::log::line("Avail Bonus called");
  BonusButton* b = pressed.get();
  engine::Button* button = b ? b->button() : nullptr;
  // The checks all come before the button is switched off, so a refused press changes nothing.
  if (!button || !button->interactable()) {
    engine::log::error("Avail_Bonus: that bonus button is not active; nothing paid");
    return;
  }
  DailyBonusManager* m = DailyBonusManager::Instance.get();
  if (!m || b->_bonusId < 0 || b->_bonusId >= static_cast<int>(m->_dailyBonuses.size())) {
    engine::log::error(engine::cat("Avail_Bonus: no daily bonus record ", b->_bonusId, "; nothing paid"));
    return;
  }
  const int coins = m->_dailyBonuses[static_cast<std::size_t>(b->_bonusId)]._coinsReward;
  // A record of 0 coins passes: it uses the button up and adds nothing.
  if (coins < 0) {
    engine::log::error(
        engine::cat("Avail_Bonus: bonus ", b->_bonusId, " pays ", coins, " coins, below 0; nothing paid"));
    return;
  }
  button->setInteractable(false);  // before paying: the coins go out once
  addToStoredInt(keys::kCoins, coins);
  if (_coinShowerParticles.live()) {
    // The object is made active before its effect is asked to play; an object without the effect
    // is only shown.
    _coinShowerParticles->setActive(true);
    if (auto* shower = _coinShowerParticles->getComponent<engine::ParticleEffect>()) shower->play();
  }
}

void BonusPanel_ViewPresenter::Close_Bonus_Panel() { gameObject().setActive(false); }

KESTREL_REGISTER(BonusPanel_ViewPresenter) {
  r.field(MEMBER(_bonusButtonList))
      .field(MEMBER(_coinShowerParticles))
      .op(MEMBER(Activate_Bonus_Button))
      .op(MEMBER(Avail_Bonus))
      .op(MEMBER(Close_Bonus_Panel));
}

}  // namespace game
