#pragma once
// The race ranking: orders the cars every frame by their distance to the waypoint after the
// leader's furthest one, and gives the player's race position (1 = first; a tie counts in
// the player's favour). Once the race is completed the position stays as it was.
//
// Past the last waypoint the distances no longer tell who is ahead (a car that has crossed
// the finish line and rolls on moves away from every target). So cars that have crossed the
// finish rank first, in the order they crossed, and the distance rule orders the rest.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class CarPosition;

class PlayerPosition : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> waypoints;  // the track's waypoints, in race order
  std::vector<engine::Ref<CarPosition>> carPos;
  int playerNum = 0;
  int MaxCovered = 0;
  int playerPosition = 0;
  std::vector<float> cardistances;
  bool raceCompleted = false;

  void start() override;
  void update() override;
  void StoreArray();

  // The waypoint every car measures to: the one after the leader's furthest. The tracks are
  // loops whose first waypoint lies just past the finish line, so once the leader has reached
  // the last waypoint the cars measure to the first: whoever is over the line ranks ahead.
  engine::GameObject* target() const;
  int indexOf(const engine::GameObject& waypoint) const;  // -1 when not on the list
  int totalPositions() const { return totalPositions_; }
  int nextFinishOrder() { return ++finishers_; }

  // Every car of carPos in race order, as it stands now: the cars over the finish line first,
  // in the order they crossed, then the others nearest to the target first (the distance rule
  // of the ranking; cars at the same distance keep their order in carPos). It reads the
  // distances as the cars last measured them, so it answers after the ranking has stopped too.
  std::vector<CarPosition*> raceOrder() const;

 private:
  int totalPositions_ = 0;
  int pos_ = 0;
  int finishers_ = 0;
};

}  // namespace game
