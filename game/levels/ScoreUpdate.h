#pragma once
// The final race position on a result panel. A result flow enables it; before its first frame
// it takes the player's race position from the ranking (through the player car) and shows it.
// It runs once per panel: enabling it again does not refresh it.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class ScoreUpdate : public engine::Component {
 public:
  engine::Ref<engine::Text> POS;  // the player's final race position
  int myPosition = 0;
  std::string temp;                                      // the player's name: kept, not shown
  std::vector<engine::Ref<engine::Text>> positionsText;  // not used
  int cal = 0;                                           // not used

  void start() override;
};

}  // namespace game
