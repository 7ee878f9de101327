#pragma once
// The finishing-order board of the results: six lines, first place first, filled once before
// its first frame (when the board is first shown, at the end of the ride).
//
// The lines list every car of the race. First the cars that have finished: line k shows
// entry k of the finishing order the race's position calculator records
// (PositionCalculator::instance->CarPositions; entries not filled in yet are skipped). Then
// the cars still racing, in the order the race ranking gives them (PlayerPosition::raceOrder),
// each marked with kStillRacing: the results slow the game almost to a stop, so the cars
// behind the player never cross the line while the board is up, and a board of finishers
// only would show the winner alone. The board has as many lines as the race has cars: the
// lines past the last car are hidden (a line carries its place label as a child, so the place
// goes with it); a race of more than six cars shows its first six. Without a ranking the board
// lists the recorded finishers alone; with neither, it is empty and all its lines are hidden.
//
// The player's own car (the player car controller's object) reads "YOU", never marked: the
// board comes up when the player's ride is over, at the finish or before it (a wreck, the
// clock), and a ride without opponents (a checkpoint level) reads "1ST YOU". An opponent reads
// its driver's name (RacerName); an entry naming no such car shows as it is.
#include <array>
#include <string_view>

#include "engine/core/Object.h"

namespace game {

class ButtonsTweening : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Txt1, Txt2, Txt3, Txt4, Txt5, Txt6;

  // Follows the name of a car that has not crossed the finish line.
  static constexpr std::string_view kStillRacing = " - RACING";

  void start() override;
};

}  // namespace game
