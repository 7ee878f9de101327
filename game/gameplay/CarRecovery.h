#pragma once
// On the player's car: a car lost to the world for a few seconds is put back on the road by
// the game itself, as the reset control does (PutCarBack.h: upright, its speed taken away),
// at its last respawn point (the player car's `respawnpoint`); before it has passed one, where
// it started the ride: where it stood until it first drove off (the ride or the level places
// the car after it is made, so its start is taken as late as that).
//
// Lost means below the world (its height under `belowHeight`: the ground's top is at 0, so
// only a car that fell through the ground or off its edge) or far off the road (further than
// `offRoadDistance` in plan view from the racing line, the scene's waypoint container taken
// as a closed loop; a scene without one is checked for height only). It has to stay lost for
// `lostSeconds` of scaled time, so a jump off a crest or a wide line through a corner is left
// alone, and slow motion or a pause stretch the wait; a frame back in the world starts it
// again.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RigidBody;
}

namespace game {

class CarRecovery : public engine::Component {
 public:
  // Tuning (the scene sets them from its table).
  float belowHeight = -10;
  float offRoadDistance = 60;
  double lostSeconds = 3;

  void start() override;
  void update() override;

  // Puts the car back now, at its last respawn point or where it started.
  void Recover();

  double lostFor() const { return lostFor_; }

 private:
  bool lost();                    // below the world or far off the road, this frame
  float offRoad(engine::Vec3 p);  // plan-view distance to the racing line; 0 without one
  void followStart(bool lost);
  engine::Ref<engine::RigidBody> body_;
  bool droveOff_ = false;
  engine::Vec3 startPosition_{0, 0, 0};
  engine::Quat startRotation_{1, 0, 0, 0};
  std::vector<engine::Vec3> road_;
  bool roadRead_ = false;
  double lostFor_ = 0;
};

}  // namespace game
