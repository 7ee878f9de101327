#pragma once
// Shows the opponent set of the level (set = level div 4); free ride has no opponents.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class AiLevel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Levels;  // the opponent sets

  void awake() override;
  int selectedSet() const { return SelectedLevel_; }

  // The opponent set of a level: level div 4 for 0..19, the level number itself otherwise.
  static int setFor(int level) { return level >= 0 && level <= 19 ? level / 4 : level; }

 private:
  int SelectedLevel_ = -1;
};

}  // namespace game
