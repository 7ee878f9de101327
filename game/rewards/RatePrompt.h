#pragma once
// Asks the player to rate the game where a player is happiest: over the level-passed results.
// On the askFirstAtPass-th pass of this run of the app (the event hub's passes in a row), and
// then every askAgainEvery passes, while the player has not rated yet ("Rate Us" is not 1),
// the rate panel slides on screen over the passed results, and the results controller is told
// that a pass lies under it (FailPass), so that its hand-off continues with the pass.
//
// It sits beside the results controller and looks at the pass one frame after it was raised,
// once the controller has taken it (a pass the controller ignores opens nothing). A player who
// answers "later" is asked again at a later pass; one who rated is never asked again.
#include "engine/core/Object.h"

namespace game {

class RatePrompt : public engine::Component {
 public:
  int askFirstAtPass = 2;
  int askAgainEvery = 5;

  void onEnable() override;
  void onDisable() override;
  void update() override;

  void Level_Passed();     // the level-passed handler: looks at the pass in the next frame
  void Show_Rate_Panel();  // slides the rate panel on screen over a passed ride now
  bool dueAtPass(int passes) const;

 private:
  bool pending_ = false;
};

}  // namespace game
