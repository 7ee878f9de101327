#pragma once
// A counter at the finish: counts every crossing on the player car's arrival counter.
#include "engine/core/Object.h"

namespace game {

class POSMAN : public engine::Component {
 public:
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
