#pragma once
// The in-ride interface of the results controller: timer label, pause button, level label.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class MainUI_ViewPresenter : public engine::Component {
 public:
  engine::Ref<engine::Text> Timer_Text;  // the level or ride timer
  engine::Ref<engine::Button> btn_pauseButton;
  engine::Ref<engine::Text> LevelText;  // the level name
};

}  // namespace game
