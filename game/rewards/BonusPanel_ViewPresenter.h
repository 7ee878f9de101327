#pragma once
// The daily-bonus panel: one button per bonus record, in the records' order. The daily check
// opens the panel and activates the due day's button; pressing it pays that record's coins
// once (no flush of its own: the store's end-of-frame commit keeps them) and the button can
// no longer be pressed. The close control hides the panel.
//
// Each button's press is bound to Avail_Bonus with the button itself as the argument. A press
// of a button the panel has not activated (or one already used) pays nothing and says so.
#include <vector>

#include "engine/core/Object.h"
#include "game/rewards/BonusButton.h"

namespace game {

class BonusPanel_ViewPresenter : public engine::Component {
 public:
  static constexpr const char* kAvailText = "Click to avail Bonus";

  std::vector<engine::Ref<BonusButton>> _bonusButtonList;
  engine::Ref<engine::GameObject> _coinShowerParticles;  // optional

  void start() override;

  void Activate_Bonus_Button(int buttonId);
  void Avail_Bonus(engine::Ref<BonusButton> button);
  void Close_Bonus_Panel();
};

}  // namespace game
