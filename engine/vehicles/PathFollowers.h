#pragma once
// Things that walk: a path follower that moves its object along a list of points (a
// pedestrian on a pavement, a bus on its route) and a navigation agent that walks toward a
// destination on the ground.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class WaypointPathFollower : public Component {
 public:
  float speed = 1.0f;        // m/s; 0 stands still
  std::vector<Vec3> points;  // world positions; empty: the objects below
  std::vector<Ref<GameObject>> pathObjects;
  bool loop = true;
  bool faceDirection = true;
  float reachDistance = 0.05f;

  int currentPoint() const { return index_; }
  void update() override;

 private:
  int index_ = 0;
  std::vector<Vec3> resolved() const;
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
