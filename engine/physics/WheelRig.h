#pragma once
// A car's suspended wheels in the simulation: raycast wheels hung under a rigid body's
// simulation object, whose rays see solid bodies and static colliders, never triggers or the
// car itself. The vehicles (engine/vehicles/VehicleController.h) drive it; the simulation's
// own types stay behind it.
//
//   auto rig = WheelRig::build(physics, body, tuning, wheelPoints, body.centerOfMass());
//   rig->setWheel(i, step);  ...  rig->applyAntiRoll(antiRoll);
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class btRaycastVehicle;

namespace engine {

class PhysicsSystem;
class RigidBody;
namespace detail {
struct VehicleRig;
}

// The wheels' values when the rig is built.
struct WheelTuning {
  float suspensionStiffness = 0;
  float suspensionCompression = 0;
  float suspensionDamping = 0;
  float suspensionTravel = 0;  // rest length, m
  float grip = 0;              // tyre friction
  float maxSuspensionForce = 0;
  float wheelRadius = 0;
  float rollInfluence = 0;
};

// One wheel's settings for the coming step.
struct WheelStep {
  float engineForce = 0;  // N
  float brake = 0;        // impulse
  float steer = 0;        // radians, taken by front wheels only
  float frictionSlip = 0;
  float suspensionStiffness = 0;
  float dampingRelaxation = 0;
  float dampingCompression = 0;
  float rollInfluence = 0;
};

class WheelRig {
 public:
  // The rig on the body's simulation object, one wheel per point (car space; those ahead of
  // the middle, z > 0, are the front wheels); none while the body is not in the simulation.
  // The body stays awake while it has wheels.
  static std::unique_ptr<WheelRig> build(PhysicsSystem& physics, RigidBody& body, const WheelTuning& tuning,
                                         const std::vector<Vec3>& wheels, Vec3 centerOfMass);
  ~WheelRig();

  // Whether the rig still stands on the body's current simulation object.
  bool builtOn(RigidBody& body) const;
  int wheelCount() const;
  bool front(int i) const;
  bool onGround(int i) const;
  int wheelsOnGround() const;

  // A car never sleeps: asleep it would not wake for its driver.
  void keepAwake();
  void setWheel(int i, const WheelStep& step);
  // The anti-roll bars: an axle (a wheel on -x with one on +x at the same z) whose springs
  // differ is pushed back level, antiRoll N per m of difference.
  void applyAntiRoll(float antiRoll);
  // While a wheel is on the ground: downforce (N per (m/s)^2), air and rolling resistance.
  void applyDownforceAndResistance(float downforce, float rollingResistance, float mass);
  void resetSuspension();
  // The simulation's vehicle (its wheels' inputs as last handed over). Read only.
  const btRaycastVehicle* simulationVehicle() const;

 private:
  WheelRig();
  std::unique_ptr<detail::VehicleRig> rig_;
};

// The height of the nearest solid (a body or a static collider, never a trigger or self) on
// the ray from `from` to `to`, the simulation brought up to date first; none when it hits nothing.
std::optional<float> groundHeightOnRay(PhysicsSystem& physics, Vec3 from, Vec3 to, RigidBody* self);

}  // namespace engine
