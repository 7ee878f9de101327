#pragma once
// A blinker: shows its object's first child for 2 seconds out of every 6, the first time 4
// seconds after start (scaled time), through the routines EnableIt and DisableIt, each of which
// starts the other when its wait is over. An object without children blinks nothing.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class enableDisableScript : public engine::Component {
 public:
  static constexpr double kHidden = 4;
  static constexpr double kShown = 2;

  void start() override;
  engine::Routine EnableIt();
  engine::Routine DisableIt();

 private:
  void showChild(bool on);
};

}  // namespace game
