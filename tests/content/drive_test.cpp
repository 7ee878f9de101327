// The tracks driven for real: a player car under the computer driver, from every spawn point
// of every environment, must reach the finish volume on the road, inside the time limit of
// every level that starts there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/cars/PlayerCars.h"
#include "content/environments/Environments.h"
#include "content/environments/Track.h"
#include "content/tuning/TimeLimits.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/gameplay/CarPosition.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/gameplayController.h"

using namespace engine;
namespace env = content::environments;

namespace {

constexpr double kStep = 0.02;             // one physics step per frame
constexpr double kCountdown = 0.55 + 4.5;  // from the ride controller's first enabling to "Go"

struct DriveResult {
  bool finished = false;
  double seconds = 0;        // from the start to leaving the finish volume
  float worstOffCentre = 0;  // the furthest the car's centre got from the centre line
  float lowestY = 1e9f;
  float lowestUp = 1;
  int finalCheckpoint = -2;
  int maxCovered = -2;
  int waypoints = 0;
  int position = 0;
};

// Drives car `carNo` from spawn point `spawn` in environment `envIndex` until it leaves the
// finish volume or `limit` seconds have passed.
DriveResult drive(int envIndex, int spawn, int carNo, double limit) {
  World w;
  w.store().setInt("CurrentCarNo", carNo);
  w.store().setInt("FreeRide", 1);  // the track to itself: no opponents on the grid
  w.instantiate(env::environmentTemplate(envIndex));
  const auto& sp = env::spawnPoints()[std::size_t(spawn)];
  GameObject& car = w.instantiate(content::cars::playerCarTemplate(carNo), sp.position, sp.rotation);
  car.addComponent<ComputerDriver>();
  auto* lc = car.getComponent<game::LevelController>();
  const env::Track& t = env::track(env::layoutOf(envIndex));

  DriveResult r;
  const int steps = int(std::ceil(limit / kStep));
  for (int i = 0; i < steps && !lc->call; ++i) {
    w.step(kStep);
    Vec3 p = car.transform().position();
    r.worstOffCentre = std::max(r.worstOffCentre, t.distanceToCentre(p));
    r.lowestY = std::min(r.lowestY, p.y);
    r.lowestUp = std::min(r.lowestUp, car.transform().up().y);
  }
  r.finished = lc->call;
  r.seconds = w.time().time;
  // (the finish slows the game down; the clock above was read before any of that mattered)
  if (auto* cp = car.getComponent<game::CarPosition>()) r.finalCheckpoint = cp->checkpointNumber;
  if (auto* pp = w.findObjectOfType<game::PlayerPosition>()) {
    r.maxCovered = pp->MaxCovered;
    r.waypoints = int(pp->waypoints.size());
  }
  r.position = lc->position;
  return r;
}

// The tightest time limit among the levels that start from spawn point `spawn`, in any mode
// and weather, minus the countdown that runs on the same clock.
double timeBudget(int spawn) {
  double best = 1e9;
  for (int level = 0; level < 20; ++level)
    for (bool drift : {false, true})
      for (bool snow : {false, true})
        if (game::placementFor(level, drift, snow).spawnPoint == spawn)
          best = std::min(best, double(*game::timeLimitFor(content::tuning::kTimeLimits, level)) - kCountdown);
  return best;
}

struct Case {
  int env;
  int spawn;
  int car;
};

std::string caseName(const ::testing::TestParamInfo<Case>& i) {
  return std::string(env::environmentName(i.param.env)).substr(4) + "_Spawn" + std::to_string(i.param.spawn) + "_Car" +
         std::to_string(i.param.car);
}

class Drive : public ::testing::TestWithParam<Case> {};

TEST_P(Drive, ReachesTheFinishOnTheRoad) {
  const Case c = GetParam();
  const env::Track& t = env::track(env::layoutOf(c.env));
  const double budget = timeBudget(c.spawn);
  ASSERT_LT(budget, 1e8) << "spawn point " << c.spawn << " is used by some level";
  DriveResult r = drive(c.env, c.spawn, c.car, budget + 60);
  RecordProperty("seconds", std::to_string(r.seconds));
  RecordProperty("budget", std::to_string(budget));
  RecordProperty("offCentre", std::to_string(r.worstOffCentre));
  RecordProperty("lowestUp", std::to_string(r.lowestUp));
  ASSERT_TRUE(r.finished) << "no finish within " << budget + 60 << " s";
  EXPECT_LE(r.seconds, budget) << "the tightest level starting here leaves " << budget << " s of driving";
  // Its centre stayed a metre inside the lane edges, well clear of the walls.
  EXPECT_LE(r.worstOffCentre, t.halfWidth() - 1.0f) << "the car ran wide of the road";
  EXPECT_GT(r.lowestY, 0.0f) << "the car fell below the ground";
  EXPECT_GT(r.lowestUp, 0.5f) << "the car rolled over";
  // It passed along the racing line: the last waypoint volume it entered was the last one.
  EXPECT_EQ(r.finalCheckpoint, r.waypoints - 1);
  EXPECT_EQ(r.maxCovered, r.waypoints - 1);
  EXPECT_EQ(r.position, 1) << "alone on the track, the car finishes first";
}

std::vector<Case> allSpawns(int car, bool snow) {
  std::vector<Case> out;
  for (int e = 0; e < env::kLayoutCount; ++e)
    for (int k = 0; k < 5; ++k) out.push_back({e + (snow ? env::kLayoutCount : 0), 5 * e + k, car});
  return out;
}

// The slowest car, from every spawn point.
INSTANTIATE_TEST_SUITE_P(SlowestCar, Drive, ::testing::ValuesIn(allSpawns(0, false)), caseName);
// The fastest car, which must brake hardest for the corners, from every spawn point.
INSTANTIATE_TEST_SUITE_P(FastestCar, Drive, ::testing::ValuesIn(allSpawns(14, false)), caseName);
// The snow versions, with a car from the middle of the range.
INSTANTIATE_TEST_SUITE_P(Snow, Drive, ::testing::ValuesIn(allSpawns(7, true)), caseName);

}  // namespace
