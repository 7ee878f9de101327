#pragma once
// Bends the world once: before its first frame it takes the world-bending controller on its
// object, records the current vertical and sideways bend sizes (tempup, tempright) and sets
// them to tempup + (MaxUp - tempup) x LertpTime and tempright + (MaxRight - tempright) x
// LertpTime, with LertpTime clamped to 0..1. A factor that is not a number changes nothing.
#include "engine/core/Object.h"

namespace game {

class RandomCurve : public engine::Component {
 public:
  float MaxUp = 0, MaxRight = 0;
  float LertpTime = 0;
  float tempup = 0, tempright = 0;

  void start() override;
};

}  // namespace game
