#pragma once
// Shows its target objects when the ride ends, passed or failed (the game-wide level events):
// a results board that must fill itself from the ride as it stands at the end.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class ShowOnRideEnd : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;

  void onEnable() override;
  void onDisable() override;
  void Show();
};

}  // namespace game
