#pragma once
// The race ranking: orders the cars every frame by their distance to the waypoint after the
// leader's furthest one, and gives the player's race position (1 = first; a tie counts in
// the player's favour). Once the race is completed the position stays as it was.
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

  // The waypoint every car measures to: the one after the leader's furthest. Past the last
  // waypoint there is no next one: the cars then measure to the last (the run to the finish).
  engine::GameObject* target() const;
  int indexOf(const engine::GameObject& waypoint) const;  // -1 when not on the list
  int totalPositions() const { return totalPositions_; }

 private:
  int totalPositions_ = 0;
  int pos_ = 0;
};

}  // namespace game
