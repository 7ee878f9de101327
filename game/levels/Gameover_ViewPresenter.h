#pragma once
// The game-over panel: its controls (the panel object also carries the final position).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

class Gameover_ViewPresenter : public engine::Component {
 public:
  engine::Ref<engine::Button> restartLevel_btn;
  engine::Ref<engine::Button> mainMenu_btn;
};

}  // namespace game
