#pragma once
// On a pedestrian walking a path (its path follower and animation on the same object).
// Every physics step it casts a sphere of radius 4 from its feet along its facing over 7
// units and goes through the hits in order, nearest first: a truck or bus stops it (path
// speed 0, clip "idle"), anything else sets it walking (speed 1, clip "walk"). The last hit
// therefore decides, and with no hit nothing changes. A clip already playing is left to run
// rather than restarted every step.
// A truck or bus running into it writes "Civilian got hit.", plays its sound source and, the
// first time only, fails the ride.
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
class Animation;
class WaypointPathFollower;
}  // namespace engine

namespace game {

class _HumanManager : public engine::Component {
 public:
  static constexpr float kCastRadius = 4;
  static constexpr float kCastDistance = 7;
  static constexpr float kWalkSpeed = 1;

  void onEnable() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& c) override;

  bool levelFailed() const { return _levelFailed; }

 private:
  void setPace(float speed, const char* clip);
  bool _levelFailed = false;
  std::vector<engine::RaycastHit> hit;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::WaypointPathFollower> spline;
};

}  // namespace game
