#pragma once
// A level's objective notice on the level-selection screen: it only holds the label that
// shows the objective text.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class LevelObjectivePanel_ViewPresenter : public engine::Component {
 public:
  engine::Ref<engine::Text> _objectiveText;
};

}  // namespace game
