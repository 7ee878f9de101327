/*
 * Works out the player's place from the distance that each CarPosition holds. start gathers the
 * waypoints and cars, and update copies the distances each frame until raceCompleted is set. Until
 * nextFinishOrder has been called, a plain sort gives the place; after that, finish order is
 * weighed before distance. raceOrder applies the same rule to the whole field.
 */
#include "game/gameplay/PlayerPosition.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/vehicles/WaypointContainer.h"
#include "game/gameplay/CarPosition.h"

namespace game {

void PlayerPosition::start() {
  if (auto* container = getComponent<engine::WaypointContainer>()) {
    // A container on this object replaces the list held until now.
    waypoints.clear();
    for (auto* w : container->waypointObjects()) waypoints.emplace_back(w);
  }
  carPos.clear();
  for (auto* c : world().findObjectsOfType<CarPosition>()) carPos.emplace_back(c);
  totalPositions_ = static_cast<int>(carPos.size());
  cardistances.assign(carPos.size(), 0.0f);
  StoreArray();
  // Stays 0, the first car, when none is tagged "Player".
  playerNum = 0;
  for (std::size_t i = 0; i < carPos.size(); ++i)
    if (carPos[i].live() && carPos[i]->gameObject().compareTag("Player")) {
      playerNum = static_cast<int>(i);
      break;
    }
  playerPosition = totalPositions_;
}

void PlayerPosition::StoreArray() {
  cardistances.resize(carPos.size());
  for (std::size_t i = 0; i < carPos.size(); ++i) cardistances[i] = carPos[i].live() ? carPos[i]->carDistance : 0.0f;
}

void PlayerPosition::update() {
  if (raceCompleted || carPos.empty() || playerNum >= static_cast<int>(carPos.size())) return;
  StoreArray();
  if (finishers_ > 0) {
    const auto& me = carPos[static_cast<std::size_t>(playerNum)];
    int myOrder = me.live() ? me->finishOrder : 0;
    float myDist = cardistances[static_cast<std::size_t>(playerNum)];
    int ahead = 0;
    for (std::size_t i = 0; i < carPos.size(); ++i) {
      if (static_cast<int>(i) == playerNum || !carPos[i].live()) continue;
      int order = carPos[i]->finishOrder;
      // A player with finish order 2 ranks behind order 1 only; a player still racing ranks behind
      // each live finisher and each live car with a smaller distance.
      if (myOrder > 0)
        ahead += order > 0 && order < myOrder;
      else
        ahead += order > 0 || cardistances[i] < myDist;
    }
    playerPosition = 1 + ahead;
    return;
  }
  float mine = cardistances[static_cast<std::size_t>(playerNum)];
  std::vector<float> sorted = cardistances;
  std::sort(sorted.begin(), sorted.end());
  pos_ = 0;
  for (float d : sorted) {
    ++pos_;
    // Exact comparison works because mine is a copy out of the same array. For 5, 8, 8, 12 and
    // mine 8, the first match gives place 2.
    if (d == mine) {
      playerPosition = pos_;
      pos_ = 0;
      break;
    }
  }
}

engine::GameObject* PlayerPosition::target() const {
  if (waypoints.empty()) return nullptr;
  const int n = static_cast<int>(waypoints.size());
  // Wraps at both ends: with 10 waypoints, MaxCovered 9 gives 0 and -2 gives 9.
  int i = ((MaxCovered + 1) % n + n) % n;
  return waypoints[static_cast<std::size_t>(i)].get();
}

std::vector<CarPosition*> PlayerPosition::raceOrder() const {
  std::vector<CarPosition*> cars;
  for (const auto& c : carPos)
    if (c.live()) cars.push_back(c.get());
  auto ahead = [](const CarPosition* a, const CarPosition* b) {
    if ((a->finishOrder > 0) != (b->finishOrder > 0)) return a->finishOrder > 0;
    if (a->finishOrder > 0) return a->finishOrder < b->finishOrder;
    return a->carDistance < b->carDistance;
  };
  std::stable_sort(cars.begin(), cars.end(), ahead);
  return cars;
}

// Compares identity, not name or position.
int PlayerPosition::indexOf(const engine::GameObject& w) const {
  for (std::size_t i = 0; i < waypoints.size(); ++i)
    if (waypoints[i].get() == &w) return static_cast<int>(i);
  return -1;
}

KESTREL_REGISTER(PlayerPosition) {
  r.field(MEMBER(waypoints))
      .field(MEMBER(carPos))
      .field(MEMBER(playerNum))
      .field(MEMBER(MaxCovered))
      .field(MEMBER(playerPosition))
      .field(MEMBER(cardistances))
      .field(MEMBER(raceCompleted))
      .prop(MEMBER(totalPositions))
      .op(MEMBER(StoreArray));
}

}  // namespace game
