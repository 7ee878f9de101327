#pragma once
// A second order display by distance: each car's DistanceMeter follows its own checkpoints,
// and positionManager lists the five cars from the largest distance to the smallest.
#include <array>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class DistanceMeter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> CheckPoints;
  float Distance = 0;
  engine::Ref<engine::GameObject> CurrentCheckPoint;

  static constexpr float kReach = 25;

  void start() override;
  void update() override;
  void UpdateScore();

 private:
  int Current_ = 0;
};

class positionManager : public engine::Component {
 public:
  std::vector<engine::Ref<DistanceMeter>> ScriptRef;  // five
  std::vector<engine::Ref<engine::Text>> Pos;         // five
  std::vector<engine::Ref<engine::GameObject>> Sorted = std::vector<engine::Ref<engine::GameObject>>(5);
  std::array<int, 5> large{};

  void update() override;

 private:
  int i_ = 0, max_ = 0, index_ = 0;
};

}  // namespace game
