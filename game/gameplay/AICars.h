#pragma once
// An opponent car: idle until "Go", then driven by its computer driver; it takes pickups away,
// counts finish lines and stops at the player's finish line.
#include "engine/core/Object.h"

namespace game {

class AICars : public engine::Component {
 public:
  void threetwo();
  void onTriggerEnter(engine::Collider& other) override;
  int lapcounter() const { return lapcounter_; }

 private:
  int lapcounter_ = 0;
};

}  // namespace game
