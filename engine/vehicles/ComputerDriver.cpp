/*
 * Plans and applies one set of car controls per physics step from a closed loop of waypoints.
 * Enabling loads the path and picks a starting target; each step then advances that target, finds
 * an aim point for steering and a speed limit for throttle or brake. The recovery timers come
 * last, so they can override the plan before it is written to the car. Distances and headings
 * along the path ignore height.
 */
#include "engine/vehicles/ComputerDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/vehicles/VehicleController.h"
#include "engine/vehicles/WaypointContainer.h"

namespace engine {

namespace {
Vec3 flat(Vec3 v) { return Vec3(v.x, 0, v.z); }
float flatDistance(Vec3 a, Vec3 b) { return glm::length(flat(a - b)); }
}  // namespace

// Copies the waypoints into path_, so later changes to the container show only after another load.
// Returns false when fewer than two points leave no segment to follow.
bool ComputerDriver::loadPath() {
  WaypointContainer* c = waypoints.get();
  if (!c) {
    c = world().findObjectOfType<WaypointContainer>();
    if (c) waypoints = Ref<WaypointContainer>(c);
  }
  path_ = c ? c->positions() : std::vector<Vec3>{};
  if (laneOffset != 0 && path_.size() >= 3) {
    // Keep to a lane: every point moved sideways, square to the path's local heading.
    std::vector<Vec3> lane(path_.size());
    const std::size_t n = path_.size();
    for (std::size_t i = 0; i < n; ++i) {
      // The heading runs from the previous point to the next, wrapping at the ends. A heading of
      // (0, 0, 10) gives right = (1, 0, 0); if the two neighbours coincide, the point is not
      // shifted.
      Vec3 d = flat(path_[(i + 1) % n] - path_[(i + n - 1) % n]);
      float len = glm::length(d);
      Vec3 right = len > 1e-4f ? Vec3(d.z, 0, -d.x) / len : Vec3(0);
      lane[i] = path_[i] + right * laneOffset;
    }
    path_ = std::move(lane);
  }
  return path_.size() >= 2;
}

// Needs a non-empty path, since it indexes path_ and takes remainders by its size.
void ComputerDriver::pickStart(Vec3 pos) {
  int n = int(path_.size());
  int best = 0;
  float bestD = 1e30f;
  for (int i = 0; i < n; ++i) {
    float d = flatDistance(pos, path_[std::size_t(i)]);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  // Already past the nearest one (along the path): aim for the next.
  Vec3 a = path_[std::size_t(best)], b = path_[std::size_t((best + 1) % n)];
  if (glm::dot(flat(pos - a), flat(b - a)) > 0) best = (best + 1) % n;
  target_ = best;
}

void ComputerDriver::onEnable() {
  if (loadPath()) pickStart(transform().position());
  // The waypoint and lap counts are not cleared here, so they carry on when the driver is enabled
  // again.
  stuckTime_ = reverseTime_ = upsideDownTime_ = 0;
}

void ComputerDriver::fixedUpdate() {
  auto* car = getComponent<VehicleController>();
  if (!car) return;
  // Without a usable path the car is held on the brake, and loading is tried again each step.
  if (path_.size() < 2 && (!loadPath() || path_.size() < 2)) {
    car->throttleInput = 0;
    car->brakeInput = 1;
    car->steerInput = 0;
    return;
  }
  float dt = float(time::deltaTime());
  int n = int(path_.size());
  // Wraps any index, negative ones too: with n = 5, at(-1) is point 4.
  auto at = [&](int i) { return path_[std::size_t(((i % n) + n) % n)]; };
  Vec3 pos = transform().position();
  float speed = car->speedMetresPerSecond();
  float absSpeed = std::abs(speed);

  // Pass waypoints that are reached, or that are behind the car along the path.
  for (int guard = 0; guard < n; ++guard) {
    Vec3 t = at(target_), prev = at(target_ - 1);
    // The reach grows with speed so that a fast car does not have to touch the point: 4 m up to
    // about 13 m/s, 6 m at 20 m/s. The loop's guard stops it after one lap's worth of points.
    float reach = std::max(4.0f, absSpeed * 0.3f);
    bool passed = flatDistance(pos, t) < reach || glm::dot(flat(pos - t), flat(t - prev)) > 0;
    if (!passed) break;
    target_ = (target_ + 1) % n;
    ++passed_;
    // Whole division: with 10 waypoints the first lap counts when the tenth is passed.
    laps_ = passed_ / n;
  }

  // Aim at a point ahead on the path, further ahead the faster the car goes.
  Vec3 prev = at(target_ - 1), next = at(target_);
  Vec3 seg = flat(next - prev);
  float segLen = glm::length(seg);
  // The car's position projected onto the current segment, as a fraction from 0 to 1. The
  // look-ahead starts from there, not from the car, so a car off the line is drawn back to it.
  float t = segLen > 1e-4f ? std::clamp(glm::dot(flat(pos - prev), seg) / (segLen * segLen), 0.0f, 1.0f) : 1.0f;
  Vec3 cursor = prev + (next - prev) * t;
  // At 20 m/s with the default lookAhead this is 7 + 9 = 16 m, spent segment by segment below.
  float budget = lookAhead + absSpeed * 0.45f;
  int k = target_;
  for (int guard = 0; guard < n && budget > 0; ++guard) {
    Vec3 to = at(k);
    float d = flatDistance(cursor, to);
    if (d >= budget) {
      cursor += (to - cursor) * (budget / d);
      budget = 0;
      break;
    }
    budget -= d;
    cursor = to;
    ++k;
  }
  Vec3 local = glm::inverse(transform().rotation()) * (cursor - pos);
  float angle = std::atan2(local.x, local.z) * kRad2Deg;  // + is to the car's right
  // Wheel angle for full steering input: taken from the car's present angle and input when neither
  // is zero, otherwise interpolated by speed. An aim 15 degrees to the right with a lock of 30
  // steers 0.5. The floor of 1 avoids dividing by zero.
  float lock = std::max(1.0f, car->steerAngle() != 0 && car->steerInput != 0
                                  ? std::abs(car->steerAngle() / car->steerInput)
                                  : lerp(car->maxSteerAngle, car->highSpeedSteerAngle,
                                         clamp01(absSpeed * 3.6f / std::max(1.0f, car->topSpeed))));
  float steer = std::clamp(angle / lock, -1.0f, 1.0f);

  // The speed it can carry: the slowest of the corners ahead, given the room to brake.
  float vmax = std::max(0.0f, car->topSpeed / 3.6f * maxSpeedFraction);
  float target = vmax;
  float dist = flatDistance(pos, at(target_));
  // Stopping distance v²/2a plus a 40 m margin; at 20 m/s and 7 m/s² that is about 69 m. Corners
  // beyond it are not examined this step.
  float horizon = absSpeed * absSpeed / (2 * brakingDecel) + 40.0f;
  for (int i = target_, guard = 0; guard < n && dist < horizon; ++i, ++guard) {
    Vec3 a = at(i - 1), b = at(i), c = at(i + 1);
    Vec3 in = flat(b - a), out = flat(c - b);
    float li = glm::length(in), lo = glm::length(out);
    if (li > 1e-3f && lo > 1e-3f) {
      float cosT = std::clamp(glm::dot(in, out) / (li * lo), -1.0f, 1.0f);
      float theta = std::acos(cosT);
      if (theta > 0.01f) {
        // Estimates the corner's radius from its shorter leg and turning angle. Two 20 m legs at
        // 90 degrees give about 14.1 m, so cornerGrip 6.5 allows about 9.6 m/s; with 10 m left to
        // brake at 7 m/s², the car may still do about 15.2 m/s now.
        float radius = std::min(li, lo) / (2 * std::sin(theta * 0.5f));
        float vc = std::sqrt(cornerGrip * radius);
        target = std::min(target, std::sqrt(vc * vc + 2 * brakingDecel * dist));
      }
    }
    dist += lo;
  }
  if (std::abs(angle) > 50) target = std::min(target, 7.0f);  // badly off line: slow and turn in
  planned_ = target * 3.6f;

  float throttle = 0, brake = 0;
  // Up to 0.8 m/s too fast the car just coasts, which keeps it from flicking between throttle and
  // brake. Being 1 m/s too slow gives half throttle.
  float err = target - speed;
  if (err > 0)
    throttle = std::clamp(err / 2.0f, 0.2f, 1.0f);
  else if (err < -0.8f)
    brake = std::clamp(-err / 4.0f, 0.0f, 1.0f);

  // Stuck against something: back out for a moment, wheels the other way.
  if (reverseTime_ > 0) {
    // This branch comes first, so the stuck timer does not run while backing out. Two seconds of
    // throttle without movement start 1.5 seconds of reverse.
    reverseTime_ -= dt;
    throttle = -1;
    brake = 0;
    steer = -steer;
  } else if (throttle > 0.5f && absSpeed < 0.5f) {
    stuckTime_ += dt;
    if (stuckTime_ > 2.0f) {
      reverseTime_ = 1.5f;
      stuckTime_ = 0;
    }
  } else {
    stuckTime_ = 0;
  }
  // On its roof or side: put it back on its wheels.
  if (transform().up().y < 0.3f) {
    upsideDownTime_ += dt;
    if (upsideDownTime_ > 1.5f) {
      car->reset();
      upsideDownTime_ = 0;
    }
  } else {
    upsideDownTime_ = 0;
  }

  car->throttleInput = throttle;
  car->brakeInput = brake;
  car->steerInput = steer;
  car->handbrakeInput = 0;
}

KESTREL_REGISTER(ComputerDriver) {
  r.field("waypoints", &ComputerDriver::waypoints)
      .field("maxSpeedFraction", &ComputerDriver::maxSpeedFraction)
      .field("cornerGrip", &ComputerDriver::cornerGrip)
      .prop("lapsCompleted", &ComputerDriver::lapsCompleted)
      .field("laneOffset", &ComputerDriver::laneOffset)
      .prop("targetWaypoint", &ComputerDriver::targetWaypoint);
}

}  // namespace engine
