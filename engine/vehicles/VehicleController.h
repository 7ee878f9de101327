#pragma once
// The vehicle physics controller: a car on four (or more) suspended wheels, simulated as a
// rigid body with raycast wheels. Put it on the car's root next to its RigidBody (the
// colliders may sit on a child). Inputs come from the player (the driving axes of the keys
// and the gamepad, Space or a gamepad bumper for the handbrake, and the on-screen pedals)
// when `playerInput` is set, from a ComputerDriver on the car when one is enabled, and
// otherwise from whatever code writes to throttleInput / brakeInput / steerInput.
//
// Tuning per car: mass, engine force, top speed, grip, steering, suspension, anti-roll.
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/WheelRig.h"

namespace engine {

class RigidBody;

enum class DriveWheels { Rear, Front, All };

class VehicleController : public Component, public PhysicsStepListener {
 public:
  VehicleController();
  ~VehicleController() override;

  // ---- what the game uses ----
  bool playerInput = false;    // read the player's keys and pedals
  float topSpeed = 160;        // km/h
  float currentSpeed = 0;      // km/h along the car's heading (negative in reverse), written every step
  float handbrakeInput = 0;    // 0..1
  bool exhaustEffect = false;  // the exhaust flames (nitrous) are showing
  // Puts the car upright where it is, wheels on the ground, at rest.
  void reset();
  // Holds the handbrake on (whatever the driver's handbrake key says) until the driver next
  // accelerates: a car put down by the game waits for its driver.
  void holdHandbrakeUntilThrottle() {
    handbrakeHeld_ = true;
    handbrakeInput = 1;
  }
  bool handbrakeHeld() const { return handbrakeHeld_; }

  // ---- inputs (-1..1; throttle below 0 brakes, then reverses) ----
  float throttleInput = 0;
  float brakeInput = 0;
  float steerInput = 0;

  // ---- tuning ----
  float mass = 1200;              // kg, given to the rigid body
  float engineForce = 7000;       // N at the driven wheels
  float brakeForce = 9000;        // N
  float reverseSpeed = 30;        // km/h
  float grip = 2.2f;              // tyre friction (higher holds the road harder)
  float maxSteerAngle = 32;       // degrees, at a standstill
  float highSpeedSteerAngle = 9;  // degrees, at top speed
  float steerRate = 3.5f;         // how fast the wheels turn (full lock per second)
  float suspensionStiffness = 40;
  float suspensionDamping = 4.5f;
  float suspensionCompression = 3.0f;
  float suspensionTravel = 0.3f;      // rest length, m
  float rollInfluence = 0.05f;        // 0 = the tyres cannot roll the car, 1 = fully
  float antiRoll = 9000;              // N per m of difference between an axle's springs
  float downforce = 2.0f;             // N per (m/s)^2
  float centerOfMassHeight = -0.35f;  // relative to the body's origin
  float rollingResistance = 0.015f;
  DriveWheels drive = DriveWheels::Rear;
  // Wheels: where they hang (car space). Empty: four wheels from the sizes below.
  std::vector<Vec3> wheelPositions;
  float wheelRadius = 0.34f;
  float wheelBase = 2.6f;
  float trackWidth = 1.6f;
  float wheelHeight = 0.1f;  // of the suspension mounts, car space
  // The drawn wheels, in the order of the wheels (for the default four: front left, front
  // right, rear left, rear right). After every frame each turns about its axle (its own x)
  // as far as the car has rolled, and the front ones steer with the wheels.
  std::vector<Ref<GameObject>> wheelModels;

  // ---- read ----
  float steerAngle() const { return steerAngle_; }  // degrees, current
  int wheelCount() const;
  bool wheelOnGround(int i) const;
  int wheelsOnGround() const;
  RigidBody* body() const;
  float speedMetresPerSecond() const;
  // Engine internals: the simulation's vehicle (its wheels' inputs as last handed over), null
  // while the car has no wheels in the simulation. Read only.
  const btRaycastVehicle* simulationVehicle() const;

  // Registered forms.
  void Reset() { reset(); }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void prePhysicsStep(double dt) override;
  void postPhysicsStep(double dt) override;
  void lateUpdate() override;

 private:
  bool ensureRig();
  void readPlayer();
  void releaseRig();
  std::unique_ptr<WheelRig> rig_;  // the wheels in the simulation
  float steerAngle_ = 0;
  float steerSmoothed_ = 0;
  float wheelSpin_ = 0;  // radians the wheels have turned, kept within one turn
  bool handbrakeHeld_ = false;
};

}  // namespace engine
