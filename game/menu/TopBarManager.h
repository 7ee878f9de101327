#pragma once
// The top bar: coins, gems, nitrous charges and the player's name, refreshed every frame, and
// a quit control.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class TopBarManager : public engine::Component {
 public:
  engine::Ref<engine::Text> DriverName;
  engine::Ref<engine::Text> Coins;
  engine::Ref<engine::Text> Diamonds;
  engine::Ref<engine::Text> Life;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Rank;

  void start() override;
  void update() override;
  void Exit();
};

}  // namespace game
