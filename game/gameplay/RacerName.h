#pragma once
// The name a player knows a car's driver by, on the car's object: what the results'
// finishing-order board shows for the car in place of the car object's own name
// ("Opponent0_1"). The scene gives every opponent car its rival's name.
//
//   car.addComponent<game::RacerName>().displayName = "Mara Quell";
#include <string>

#include "engine/core/Object.h"

namespace game {

class RacerName : public engine::Component {
 public:
  std::string displayName;

  // What a player reads for the car named `objectName` in `world`: its RacerName's display
  // name when it has one that is not empty, otherwise the name as it is.
  static std::string shownFor(const engine::World& world, const std::string& objectName);
};

}  // namespace game
