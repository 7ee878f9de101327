#pragma once
// Things that walk: a path follower that moves its object along a list of points (a
// pedestrian on a pavement, a bus on its route) and a navigation agent that walks toward a
// destination on the ground.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct RaycastHit;

// Keeping its distance (off while keepDistance is 0): the follower looks ahead of its front
// (frontOffset ahead of its origin) along its own path with a sphere of lookRadius, lookHeight
// above the path, and never comes within keepDistance of a body in its way: a solid collider
// that moves with a rigid body (a vehicle, a gate, a walker), its own excepted. Behind a
// slower one it keeps to that one's pace; before one that stands it waits, and goes on once
// the way is clear (it looks again every lookWhileWaiting seconds while it waits, and every
// frame while it moves). What has no rigid body (the ground, the road and its walls, a hillside
// ahead) is what it runs on and never stops it; trigger volumes never do either.
class WaypointPathFollower : public Component {
 public:
  float speed = 1.0f;        // m/s; 0 stands still
  std::vector<Vec3> points;  // world positions; empty: the objects below
  std::vector<Ref<GameObject>> pathObjects;
  bool loop = true;
  bool faceDirection = true;
  float reachDistance = 0.05f;
  float keepDistance = 0;  // metres
  float frontOffset = 0;
  float lookWhileWaiting = 0.1f;
  float lookRadius = 0.5f;
  float lookHeight = 0.5f;

  int currentPoint() const { return index_; }
  void update() override;

 private:
  int index_ = 0;
  bool waiting_ = false;
  float waited_ = 0;
  std::vector<Vec3> resolved() const;
  // How far along the path ahead of its front (up to reach) the way is clear of bodies.
  float clearAhead(const std::vector<Vec3>& pts, float reach);
  bool blocks(const RaycastHit& hit) const;
};

class NavigationAgent : public Component {
 public:
  float speed = 1.4f;        // walking pace, m/s
  float angularSpeed = 240;  // degrees per second of turning
  float stoppingDistance = 0.1f;

  void setDestination(Vec3 p);
  void stop() { stopped_ = true; }
  void resume() { stopped_ = false; }
  bool isStopped() const { return stopped_; }
  void setIsStopped(bool s) { stopped_ = s; }
  bool hasPath() const { return hasPath_; }
  Vec3 destination() const { return destination_; }
  float remainingDistance() const;
  void update() override;

 private:
  Vec3 destination_{0, 0, 0};
  bool hasPath_ = false;
  bool stopped_ = false;
};

}  // namespace engine
