/*
 * Collects a track's waypoints, moves followers along a list of points, and walks agents straight
 * to a destination. Each frame a follower gathers its points afresh, asks clearAhead how much of
 * the path is free of bodies, and spends what distance remains along it. Its update brings index_
 * into range before clearAhead, which starts from the same index, may use it. The agent plans no
 * route: it heads directly for its destination at its present height.
 */
#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicles/PathFollowers.h"
#include "engine/vehicles/PedalInput.h"
#include "engine/vehicles/WaypointContainer.h"

namespace engine {

// ---------------- waypoint container ----------------

std::vector<GameObject*> WaypointContainer::waypointObjects() const {
  // Missing or destroyed entries are skipped, so later waypoints move down an index. An explicit
  // list whose entries are all gone gives an empty result, not the children.
  std::vector<GameObject*> out;
  if (!waypoints.empty()) {
    for (const auto& w : waypoints)
      if (auto* o = w.get(); o && !o->destroyed()) out.push_back(o);
    return out;
  }
  for (auto* c : gameObject().children())
    if (!c->destroyed()) out.push_back(c);
  return out;
}

std::vector<Vec3> WaypointContainer::positions() const {
  std::vector<Vec3> out;
  for (auto* o : waypointObjects()) out.push_back(o->transform().position());
  return out;
}

// ---------------- path follower ----------------

std::vector<Vec3> WaypointPathFollower::resolved() const {
  // Explicit points win over objects. Object positions are read on every call, so moving a path
  // object moves the path.
  if (!points.empty()) return points;
  std::vector<Vec3> out;
  for (const auto& r : pathObjects)
    if (auto* o = r.get()) out.push_back(o->transform().position());
  return out;
}

bool WaypointPathFollower::blocks(const RaycastHit& hit) const {
  const Collider* c = hit.collider.get();
  if (!c || c->isTrigger) return false;
  const RigidBody* body = c->attachedRigidbody();
  if (!body) return false;  // the ground it runs on
  // Its own: a body on it or below it, or the one it sits on.
  for (const GameObject* o = &body->gameObject(); o; o = o->parent())
    if (o == &gameObject()) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (o == &body->gameObject()) return false;
  return true;
}

float WaypointPathFollower::clearAhead(const std::vector<Vec3>& pts, float reach) {
  auto* physics = world().findSystem<PhysicsSystem>();
  if (!physics) return reach;
  const float r = lookRadius;
  const Vec3 lift(0, lookHeight, 0);
  const int n = static_cast<int>(pts.size());
  // The sphere's centre runs from where its back touches the front to where its leading
  // side is `reach` ahead of the front.
  const float startAt = frontOffset + r;
  // With frontOffset 2, radius 0.5 and reach 5 the centre runs from 2.5 to 6.5 m. A reach shorter
  // than the sphere's width still checks the starting spot.
  const float endAt = std::max(startAt, frontOffset + reach - r);
  Vec3 from = transform().position();
  float walked = 0;  // along the path from the origin
  // The count of k ends the walk even when all points of a loop coincide and no distance is ever
  // gained.
  for (int k = 0, i = index_; k <= n && walked <= endAt; ++k) {
    const Vec3 to = pts[static_cast<std::size_t>(i)];
    const float len = glm::length(to - from);
    if (len > 1e-4f && walked + len >= startAt) {
      const Vec3 dir = (to - from) / len;
      // Skips the part of this segment under the follower itself. For segments of 2 and 10 m with
      // the centre running from 2.5 to 6.5, the first is passed over and the second is cast from
      // 0.5 m in, for 4 m.
      const float skip = std::max(0.0f, startAt - walked);
      const float cast = std::max(0.0f, std::min(len, endAt - walked) - skip);
      for (const RaycastHit& hit : physics->sphereCastAll(from + dir * skip + lift, r, dir, cast)) {
        if (!blocks(hit)) continue;
        // Met on the way, it stands right ahead of the sphere; found inside it where the
        // sphere starts, it may stand as near as the sphere's back.
        const float moved = walked + skip + hit.distance - startAt;
        // The sphere's leading side starts 2r ahead of the front, so a hit after 3 m of travel
        // with radius 0.5 means 4 m are clear.
        return hit.distance > 0 ? moved + 2 * r : moved;
      }
    }
    walked += len;
    from = to;
    if (++i >= n) {
      if (!loop) break;
      i = 0;
    }
  }
  // Nothing blocks within reach, or a path that does not loop ends first.
  return reach;
}

void WaypointPathFollower::update() {
  std::vector<Vec3> pts = resolved();
  if (pts.empty() || speed <= 0) return;
  int n = static_cast<int>(pts.size());
  // The list may have shrunk since the last frame: a loop starts over, an open path holds at its
  // last point.
  if (index_ >= n) index_ = loop ? 0 : n - 1;
  const float dt = static_cast<float>(time::deltaTime());
  float budget = speed * dt;
  if (keepDistance > 0 && budget > 0) {
    waited_ += dt;
    if (waiting_ && waited_ < lookWhileWaiting) return;
    // Looks just far enough for this frame's move. With keepDistance 3 and a step of 0.05, finding
    // 3.02 m clear allows a move of 0.02, so the gap does not fall below 3.
    budget = std::min(budget, std::max(0.0f, clearAhead(pts, keepDistance + budget) - keepDistance));
    waiting_ = budget <= 0;
    waited_ = 0;
    if (waiting_) return;
  }
  Vec3 pos = transform().position();
  // Spend the frame's distance along the path, passing points on the way.
  for (int guard = 0; guard < n + 1 && budget > 0; ++guard) {
    Vec3 target = pts[static_cast<std::size_t>(index_)];
    Vec3 d = target - pos;
    float len = glm::length(d);
    // A point within reachDistance counts as reached even if the step is shorter. The budget then
    // goes negative, which ends the loop for this frame.
    if (len <= budget || len <= reachDistance) {
      pos = target;
      budget -= len;
      if (index_ + 1 >= n) {
        // index_ stays on the last point, so later frames leave the follower standing there.
        if (!loop) {
          budget = 0;
          break;
        }
        index_ = 0;
      } else {
        ++index_;
      }
      continue;
    }
    Vec3 dir = d / len;
    pos += dir * budget;
    budget = 0;
    // A segment going straight up or down has no heading, so the old rotation is kept.
    if (faceDirection && glm::length(Vec3(dir.x, 0, dir.z)) > 1e-4f)
      transform().setRotation(glm::angleAxis(std::atan2(dir.x, dir.z), Vec3(0, 1, 0)));
  }
  transform().setPosition(pos);
}

// ---------------- navigation agent ----------------

void NavigationAgent::setDestination(Vec3 p) {
  // A stopped agent stays stopped: the new destination waits for resume.
  destination_ = p;
  hasPath_ = true;
}

float NavigationAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  Vec3 d = destination_ - transform().position();
  d.y = 0;
  return glm::length(d);
}

void NavigationAgent::update() {
  if (!hasPath_ || stopped_ || speed <= 0) return;
  Vec3 pos = transform().position();
  Vec3 d = destination_ - pos;
  d.y = 0;  // walks on the ground: its height stays
  float len = glm::length(d);
  if (len <= stoppingDistance) return;
  // Aims for half the stopping distance, so the last step ends inside the limit rather than on its
  // edge, where rounding could keep it walking. From 0.11 m away with the default 0.1, the step is
  // at most 0.06 m.
  float step = std::min(len - stoppingDistance * 0.5f, speed * static_cast<float>(time::deltaTime()));
  Vec3 dir = d / len;
  transform().setPosition(pos + dir * step);
  // Turns toward where it walks, at its turning speed.
  Quat want = glm::angleAxis(std::atan2(dir.x, dir.z), Vec3(0, 1, 0));
  Quat have = transform().rotation();
  float angle = glm::degrees(glm::angle(glm::inverse(have) * want));
  float maxTurn = angularSpeed * static_cast<float>(time::deltaTime());
  // At 240 degrees per second and 60 frames a second a turn covers 4 degrees, so a 90 degree turn
  // blends by 4/90. Tiny angles snap, which avoids dividing by zero.
  transform().setRotation(angle <= maxTurn || angle < 1e-3f ? want : glm::slerp(have, want, maxTurn / angle));
}

KESTREL_REGISTER(WaypointContainer) {
  r.field("waypoints", &WaypointContainer::waypoints).op("count", &WaypointContainer::count);
}

KESTREL_REGISTER(WaypointPathFollower) {
  r.field("speed", &WaypointPathFollower::speed)
      .field("points", &WaypointPathFollower::points)
      .field("pathObjects", &WaypointPathFollower::pathObjects)
      .field("loop", &WaypointPathFollower::loop)
      .field("keepDistance", &WaypointPathFollower::keepDistance)
      .prop("currentPoint", &WaypointPathFollower::currentPoint);
}

// Writing the destination property goes through setDestination, so it also gives the agent a path
// to walk.
KESTREL_REGISTER(NavigationAgent) {
  r.field("speed", &NavigationAgent::speed)
      .field("stoppingDistance", &NavigationAgent::stoppingDistance)
      .prop("isStopped", &NavigationAgent::isStopped, &NavigationAgent::setIsStopped)
      .prop("remainingDistance", &NavigationAgent::remainingDistance)
      .prop("destination", &NavigationAgent::destination, &NavigationAgent::setDestination)
      .op("setDestination", &NavigationAgent::setDestination)
      .op("stop", &NavigationAgent::stop)
      .op("resume", &NavigationAgent::resume);
}

}  // namespace engine
