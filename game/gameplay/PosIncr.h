#pragma once
// A counter at the finish: counts its car once, on the player car's arrival counter.
#include "engine/core/Object.h"

namespace game {

class PosIncr : public engine::Component {
 public:
  void onTriggerExit(engine::Collider& other) override;
  bool counted() const { return flg_; }

 private:
  bool flg_ = false;
};

}  // namespace game
