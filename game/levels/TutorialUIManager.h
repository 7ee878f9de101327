#pragma once
// The tutorial's interface part: the objective panel and its label. Its OK control hides the
// panel and asks the tutorial for the next objective 7 s of scaled time later.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class TutorialManager;

class TutorialUIManager : public engine::Component {
 public:
  engine::Ref<TutorialManager> _tutorialManager;  // cached: the first in the scene
  engine::Ref<engine::Text> _objectiveText;
  engine::Ref<engine::GameObject> _objectivePanel;

  static constexpr double kNextObjectiveDelay = 7;

  void start() override {}

  TutorialManager* mTutorialManager();
  void Reset_UI();
  void Objective_OK_Pressed();
  void Next_Objective();
};

}  // namespace game
