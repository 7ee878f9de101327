#pragma once
// The four drivable environments of the ride and their snow versions, and the twenty spawn
// points the ride controller places the car on.
//
// Environment templates 0..3: Harbour City (city blocks), Coast Road (a seaside loop), Red
// Canyon (desert hills, the drift arena) and Pine Forest (a twisty forest road); 4..7 are the
// snow versions of 0..3 on the same layouts. Each holds its track (road surface, barriers,
// ground), the waypoint container with the race ranking on the same object, a "position"
// volume on every waypoint, the finish volume tagged "Cam", respawn volumes tagged "respawn",
// and its props.
//
// Spawn points 5e..5e+4 lie on environment e's road, facing along the route, a little above
// the surface; the larger the number, the longer the route to the finish. Environment 2's
// points 10..14 are also the drift points.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace content::environments {

inline constexpr int kEnvironmentCount = 8;
inline constexpr int kLayoutCount = 4;
inline constexpr int kSpawnPointCount = 20;

struct SpawnPoint {
  engine::Vec3 position;
  engine::Quat rotation;
};

// Environment `index` 0..7; an index outside that range writes an error line and gives
// environment 0.
engine::Template environmentTemplate(int index);
// The same environment as a course for the level framework's levels: its ground, road,
// barriers, waypoints, respawn volumes and props, without the race (no opponents, finish line
// or finish counters) and without the coins and hazards of the rides.
engine::Template courseTemplate(int index);
const std::array<SpawnPoint, kSpawnPointCount>& spawnPoints();

// The layout (0..3) an environment index is built on, and its display name.
int layoutOf(int index);
const char* environmentName(int index);

// What the player reads and sees of an environment (the ride setup's cards): the title of its
// world and the interface picture of it; the snow versions share their world's.
struct EnvironmentLook {
  const char* title;
  const char* picture;
};
EnvironmentLook environmentLook(int index);

}  // namespace content::environments
