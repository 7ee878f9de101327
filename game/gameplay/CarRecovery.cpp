/*
 * Checks each frame whether the car is lost, adds up how long it has stayed so, and puts it back
 * when the time is reached. The same check guards the remembered start pose, which follows the car
 * until it first drives off and serves when there is no respawn point.
 */
#include "game/gameplay/CarRecovery.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicles/WaypointContainer.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PutCarBack.h"

namespace game {
namespace {
// Plan-view distance from p to the segment a-b.
float toSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // The clamp keeps the nearest point on the segment. With a at (0,0), b at (10,0) and p at
  // (13,4), t is 1.3 and becomes 1, so the distance is 5. When a and b coincide, t is 0, which
  // avoids a division by zero.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}
engine::Vec2 plan(engine::Vec3 v) { return {v.x, v.z}; }
constexpr float kDrivingOff = 1;  // m/s along the ground: the car has left its start
}  // namespace

void CarRecovery::start() {
  body_ = getComponent<engine::RigidBody>();
  startPosition_ = transform().position();
  startRotation_ = transform().rotation();
  lostFor_ = 0;
}

void CarRecovery::followStart(bool lost) {
  // A lost car must not overwrite the start pose, or it would be put back where it fell.
  if (droveOff_ || lost) return;
  const engine::Vec3 v = body_.live() ? body_->velocity() : engine::Vec3(0, 0, 0);
  // Only ground speed counts, so a car dropping onto its wheels has not driven off yet.
  if (glm::length(engine::Vec2(v.x, v.z)) > kDrivingOff) {
    droveOff_ = true;
    return;
  }
  startPosition_ = transform().position();
  startRotation_ = transform().rotation();
}

float CarRecovery::offRoad(engine::Vec3 p) {
  if (!roadRead_) {
    // The racing line stands still: read once, when the track is there.
    if (auto* c = world().findObjectOfType<engine::WaypointContainer>()) road_ = c->positions();
    // Set even when no container was found, so the scene is searched only once.
    roadRead_ = true;
  }
  if (road_.empty()) return 0;
  float best = std::numeric_limits<float>::max();
  // The modulo joins the last waypoint to the first and closes the loop.
  for (std::size_t i = 0; i < road_.size(); ++i)
    best = std::min(best, toSegment(plan(p), plan(road_[i]), plan(road_[(i + 1) % road_.size()])));
  return best;
}

bool CarRecovery::lost() {
  const engine::Vec3 p = transform().position();
  return p.y < belowHeight || offRoad(p) > offRoadDistance;
}

void CarRecovery::update() {
  const bool now = lost();
  followStart(now);
  lostFor_ = now ? lostFor_ + engine::time::deltaTime() : 0;
  if (lostFor_ >= lostSeconds) Recover();
}

void CarRecovery::Recover() {
  engine::log::line("The car left the road: put back on it");
  const auto* car = getComponent<LevelController>();
  if (car && car->respawnpoint.live()) {
    const auto& point = car->respawnpoint->transform();
    putCarBack(gameObject(), point.position(), point.rotation());
  } else {
    putCarBack(gameObject(), startPosition_, startRotation_);
  }
  // Starts the wait afresh; otherwise the next lost frame would recover the car again at once.
  lostFor_ = 0;
}

KESTREL_REGISTER(CarRecovery) {
  using C = CarRecovery;
  r.field("belowHeight", &C::belowHeight)
      .field("offRoadDistance", &C::offRoadDistance)
      .field("lostSeconds", &C::lostSeconds)
      .prop("lostFor", &C::lostFor)
      .op("Recover", &C::Recover);
}

}  // namespace game
