#pragma once
// A second order display by distance: lists the five cars from the largest distance of their
// DistanceMeter to the smallest.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/gameplay/DistanceMeter.h"

namespace engine {
class Text;
}

namespace game {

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
