#pragma once
// A computer driver: added to (or enabled on) a car with a VehicleController, it drives the
// car along the track's waypoints lap after lap: it steers toward a point ahead on the path,
// brakes for the corners it sees coming (by how sharply the path turns and how fast the car
// is going), and gets itself out of trouble (backs up when stuck, resets after a roll-over).
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class VehicleController;
class WaypointContainer;

class ComputerDriver : public Component {
 public:
  Ref<WaypointContainer> waypoints;  // empty: the first one found in the scene
  float maxSpeedFraction = 1.0f;     // of the car's top speed
  float cornerGrip = 6.5f;           // m/s^2 of sideways pull it dares in a corner
  float brakingDecel = 7.0f;         // m/s^2 it plans to brake with
  float lookAhead = 7.0f;            // m, plus some per m/s of speed
  float laneOffset = 0.0f;           // m to the right of the waypoint line it keeps to (a race lane)

  int targetWaypoint() const { return target_; }
  int lapsCompleted() const { return laps_; }
  float plannedSpeed() const { return planned_; }  // km/h

  void onEnable() override;
  void fixedUpdate() override;

 private:
  bool loadPath();
  void pickStart(Vec3 pos);
  std::vector<Vec3> path_;
  int target_ = 0;
  int laps_ = 0;
  int passed_ = 0;  // waypoints passed since the start
  float planned_ = 0;
  float stuckTime_ = 0;
  float reverseTime_ = 0;
  float upsideDownTime_ = 0;
};

}  // namespace engine
