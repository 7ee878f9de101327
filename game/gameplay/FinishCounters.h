#pragma once
// Counters at the finish: PosIncr counts its car once, POSMAN every crossing (both feed the
// player car's arrival counter); PositionCalculator records the order in which cars leave
// its volume, by the name of the car (the object that holds the car's "Colliders"), each car
// once.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class PosIncr : public engine::Component {
 public:
  void onTriggerExit(engine::Collider& other) override;
  bool counted() const { return flg_; }

 private:
  bool flg_ = false;
};

class POSMAN : public engine::Component {
 public:
  void onTriggerExit(engine::Collider& other) override;
};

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
