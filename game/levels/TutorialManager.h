#pragma once
// The tutorial scene's sequence: a list of objective texts shown one after another on the
// interface part's objective panel (TutorialUIManager). Objective 0 is shown before the first
// frame (and "Tutorial_Shown" stored as 1); each OK hides the panel and, 7 s later, the next
// objective is shown; once the last one is shown, the scene "GamePlay" is loaded 2 s later.
//
// Decisions of this game: Next_Objective after the last objective (a second OK on it, or a list
// of one) stays on the last objective: it is shown again and "GamePlay" follows 2 s later
// unless that load is already on its way; nothing is read past the end of the list. An empty
// list writes an error line and leads on to "GamePlay" as well.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class ControllersManager;
class TutorialUIManager;

class TutorialManager : public engine::Component {
 public:
  engine::Ref<ControllersManager> _controllersManager;  // cached; not used otherwise
  engine::Ref<TutorialUIManager> _tutorialUIManager;    // cached: the first in the scene
  int _activeController = 0;                            // not used
  std::vector<std::string> _tutorialObjectives;         // in order
  int _tutorialTextCounter = 0;                         // the objective now shown

  static constexpr double kLoadDelay = 2;

  void start() override;

  ControllersManager* mControllersManager();
  TutorialUIManager* mTutorialUIManager();
  void Set_Objective(int ObjectiveNo);
  void Next_Objective();
  void Load_Gameplay();

 private:
  void showLast();
};

}  // namespace game
