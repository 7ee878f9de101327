#pragma once
// Records the order in which cars leave its volume at the finish, by the name of the car (the
// object that holds the car's "Colliders"), each car once.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class PositionCalculator : public engine::Component {
 public:
  static inline engine::Ref<PositionCalculator> instance;
  std::vector<std::string> CarPositions = std::vector<std::string>(6);  // its size is the scene's
  int Counter = 0;

  void awake() override;
  void start() override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  std::vector<engine::Ref<engine::GameObject>> finishers_;  // the cars recorded, each once
};

}  // namespace game
