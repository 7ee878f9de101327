#pragma once
// Each time its object is enabled, restarts from the start the tween animations with id
// RestartId on the same object (an opening animation that plays every time a panel opens).
#include <string>

#include "engine/core/Object.h"

namespace game {

class GlidexPlayAnimation : public engine::Component {
 public:
  std::string RestartId;

  void onEnable() override;
};

}  // namespace game
