#pragma once
// The finishing-order board of the results: six lines, first place first. Before its first
// frame (the board is filled once, when first shown) line k shows entry k of the finishing
// order the race's position calculator records (PositionCalculator::instance->CarPositions);
// entries not filled in yet (cars still racing) show as they stand. A list shorter than six,
// or no position calculator at all, leaves the remaining lines empty: nothing reads past the
// end of the list. The player's own car (the player car controller's object) reads "YOU", an
// opponent its driver's name (RacerName); an entry naming no such car shows as it is.
#include <array>

#include "engine/core/Object.h"

namespace game {

class ButtonsTweening : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Txt1, Txt2, Txt3, Txt4, Txt5, Txt6;

  void start() override;
};

}  // namespace game
