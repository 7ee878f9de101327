#pragma once
// The ride scene's builder, shared by the race rides and the parking challenge: the camera and
// its views, weather, the sound player, the HUD with its pedals, the revive offer, the ride
// controller (held until the objective panel's OK), the objective panel and the result panels.
// What differs between kinds of ride comes in a RideKind: the cars, the environments and the
// spawn points the ride controller picks from by level, and the objective's title.
#include <functional>
#include <string>
#include <vector>

#include "content/environments/Environments.h"
#include "engine/core/World.h"

namespace content::scenes {

// What the player's car links to in the ride scene for its contact rules.
struct RideLinks {
  engine::Ref<engine::GameObject> resetPosition, revivePanel, reviveButton;
};

struct RideKind {
  std::function<engine::Template(int carNo, const RideLinks&)> car;  // for car numbers 0..14
  std::function<engine::Template(int index)> environment;            // for environments 0..7
  std::vector<environments::SpawnPoint> spawns;                      // spawn points 0..19
  std::string objectiveTitle;
};

// The race rides' kind: the player cars with their coin, pass, damage and revive rules, the
// four environments and their snow versions, the twenty spawn points.
RideKind raceRide();

void buildRideScene(engine::World& w, const char* rootName, const RideKind& kind);

}  // namespace content::scenes
