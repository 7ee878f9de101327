#pragma once
// The pause panel: the objective shown while paused.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class PausePanel_ViewPresenter : public engine::Component {
 public:
  engine::Ref<engine::Text> _objectiveText;
};

}  // namespace game
