#pragma once
// Two coin-balance labels, one in the menu and one in the garage.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class coinsManager : public engine::Component {
 public:
  engine::Ref<engine::Text> CoinsMainMenu;
  engine::Ref<engine::Text> CarSelectionCoins;

  void start() override { refresh(); }
  void update() override { refresh(); }

 private:
  void refresh();
};

}  // namespace game
