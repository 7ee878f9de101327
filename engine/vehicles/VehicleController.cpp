/*
 * Turns throttle, brake, steering and handbrake inputs into forces, brake impulses and steering
 * angles for a WheelRig, once per physics step. prePhysicsStep picks who drives, shapes the inputs
 * by the car's speed and hands them to the wheels; postPhysicsStep then records the resulting
 * speed, and lateUpdate turns the drawn wheels to match. The rig is built on the first step that
 * needs it and dropped when the car is hidden or destroyed, so code that reads rig_ outside the
 * step has to allow for null.
 */
#include "engine/vehicles/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelRig.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/PedalInput.h"

namespace engine {

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

RigidBody* VehicleController::body() const { return getComponent<RigidBody>(); }

// Mass and centre of mass reach the rigid body here only, so writing the mass field later does not
// change the body's own mass.
void VehicleController::awake() {
  RigidBody* rb = body();
  if (!rb) rb = &gameObject().addComponent<RigidBody>();
  rb->setMass(mass);
  rb->setCenterOfMass(Vec3(0, centerOfMassHeight, 0));
  rb->setAngularDrag(0.1f);
}

void VehicleController::onEnable() { world().system<PhysicsSystem>().addListener(*this); }

// A disabled controller stops driving but keeps its wheels: the car brakes to a halt and stays
// standing on them. Hiding or destroying the car takes the wheels away with it.
void VehicleController::onDisable() {
  // Still active here means only the component was switched off. The car stays subscribed, because
  // the parked branch of prePhysicsStep is what holds the brakes on.
  if (gameObject().activeInHierarchy() && !destroyed()) return;
  if (auto* s = world().findSystem<PhysicsSystem>()) s->removeListener(*this);
  releaseRig();
}

// A controller destroyed while disabled on a shown car (an opponent parked at its stop line)
// got no onDisable on the way out: it unsubscribes here.
void VehicleController::onDestroy() {
  if (auto* s = world().findSystem<PhysicsSystem>()) s->removeListener(*this);
  releaseRig();
}

void VehicleController::releaseRig() { rig_.reset(); }

// Returns false when there is no body or the rig could not be built; the step is then skipped and
// tried again at the next one.
bool VehicleController::ensureRig() {
  RigidBody* rb = body();
  if (!rb) {
    releaseRig();
    return false;
  }
  // A rig belongs to one body. If the car's RigidBody has been replaced, the old rig is dropped
  // and a new one is built on the new body.
  if (rig_ && rig_->builtOn(*rb)) return true;
  releaseRig();
  std::vector<Vec3> wheels = wheelPositions;
  if (wheels.empty()) {
    // With the default sizes the mounts sit at x = ±0.8 and z = ±1.3. The front pair comes first,
    // the order wheelModels relies on.
    float x = trackWidth * 0.5f, z = wheelBase * 0.5f;
    wheels = {{-x, wheelHeight, z}, {x, wheelHeight, z}, {-x, wheelHeight, -z}, {x, wheelHeight, -z}};
  }
  const WheelTuning tuning{suspensionStiffness, suspensionCompression, suspensionDamping, suspensionTravel, grip,
                           mass * 9.81f * 4,    wheelRadius,           rollInfluence};
  rig_ = WheelRig::build(world().system<PhysicsSystem>(), *rb, tuning, wheels, rb->centerOfMass());
  return rig_ != nullptr;
}

const btRaycastVehicle* VehicleController::simulationVehicle() const {
  return rig_ ? rig_->simulationVehicle() : nullptr;
}

int VehicleController::wheelCount() const { return rig_ ? rig_->wheelCount() : 0; }

bool VehicleController::wheelOnGround(int i) const { return rig_ && rig_->onGround(i); }

int VehicleController::wheelsOnGround() const { return rig_ ? rig_->wheelsOnGround() : 0; }

// Only motion along the heading counts: a car sliding purely sideways reads 0, and one rolling
// backwards reads negative.
float VehicleController::speedMetresPerSecond() const {
  RigidBody* rb = body();
  if (!rb) return 0;
  return glm::dot(rb->velocity(), transform().forward());
}

void VehicleController::readPlayer() {
  Input& in = world().input();
  float v = in.getAxis("Vertical");
  float h = in.getAxis("Horizontal");
  bool hand = in.getKey(Key::Space) || in.getGamepadButton(GamepadButton::LeftBumper) ||
              in.getGamepadButton(GamepadButton::RightBumper);
  // A held pedal overrides the axis with a full value. With gas and brake held together, the one
  // visited last wins, since each forces v to its own end.
  for (auto* p : world().findObjectsOfType<PedalInput>()) {
    if (!p->pressed) continue;
    switch (p->pedal) {
      case Pedal::Gas:
        v = std::max(v, 1.0f);
        break;
      case Pedal::Brake:
        v = std::min(v, -1.0f);
        break;
      case Pedal::Left:
        h = std::min(h, -1.0f);
        break;
      case Pedal::Right:
        h = std::max(h, 1.0f);
        break;
      case Pedal::Handbrake:
        hand = true;
        break;
    }
  }
  throttleInput = std::clamp(v, -1.0f, 1.0f);
  // The player brakes through negative throttle, so this clears any brake left over, such as the
  // full brake written while the car was parked.
  brakeInput = 0;
  steerInput = std::clamp(h, -1.0f, 1.0f);
  handbrakeInput = hand ? 1.0f : 0.0f;
}

void VehicleController::prePhysicsStep(double dtd) {
  if (!gameObject().activeInHierarchy() || destroyed() || !ensureRig()) return;
  rig_->keepAwake();
  float dt = float(dtd);
  auto* driver = getComponent<ComputerDriver>();
  bool computer = driver && driver->isActiveAndEnabled();
  if (!enabled()) {
    // Parked: nobody drives; full brakes.
    throttleInput = 0;
    steerInput = 0;
    brakeInput = 1;
    handbrakeInput = 1;
  } else if (!computer && playerInput) {
    readPlayer();
  }
  // This has to follow readPlayer, which overwrites handbrakeInput. Only forward throttle above
  // 0.05 lets go; asking for reverse keeps the car held.
  if (handbrakeHeld_) {
    if (enabled() && throttleInput > 0.05f)
      handbrakeHeld_ = false;
    else
      handbrakeInput = 1;
  }

  float speed = speedMetresPerSecond();  // along the heading
  float kmh = speed * 3.6f;
  float top = std::max(0.0f, topSpeed);
  float throttle = std::clamp(throttleInput, -1.0f, 1.0f);
  float brake = std::clamp(brakeInput, 0.0f, 1.0f);
  float hand = std::clamp(handbrakeInput, 0.0f, 1.0f);

  // Throttle below zero brakes while rolling forward, then reverses.
  float pull = 0;
  // Throttle against the direction of travel brakes first: 0.6 at -5 km/h gives brake 0.6 and no
  // pull. Within 1 km/h of standstill it pulls, so the car can change direction without stopping
  // exactly.
  if (throttle > 0) {
    if (kmh < -1.0f)
      brake = std::max(brake, throttle);
    else
      pull = throttle;
  } else if (throttle < 0) {
    if (kmh > 1.0f)
      brake = std::max(brake, -throttle);
    else
      pull = throttle;
  }
  // Full pull up to near the limit, fading to nothing at it: the car settles at its top
  // speed and never passes it under its own power.
  float limit = pull >= 0 ? top : reverseSpeed;
  float absKmh = std::abs(kmh);
  // At a top speed of 160 the divisor is 7.4, so the pull is full up to 152.6 km/h, half at 156.3
  // and zero at 160. A limit of zero gives no pull instead of dividing by a tiny range.
  float fade = limit <= 0 ? 0 : std::clamp((limit - absKmh) / (0.04f * limit + 1.0f), 0.0f, 1.0f);
  float force = pull * engineForce * fade;

  int n = rig_->wheelCount();
  auto drive_ok = [&](int i) {
    bool f = rig_->front(i);
    return drive == DriveWheels::All || (drive == DriveWheels::Front) == f;
  };
  int driven = 0;
  for (int i = 0; i < n; ++i) driven += drive_ok(i) ? 1 : 0;
  // The force is shared between the driven wheels: 7000 N on two rear wheels is 3500 N each.
  float perWheel = driven > 0 ? force / float(driven) : 0;
  // Brakes are impulses per step for the wheel model.
  float coast = (std::abs(pull) < 0.01f && absKmh < 3.0f) ? 0.3f : 0.02f;
  // The coast value is a floor under the brake: a light drag while moving, a firmer hold below 3
  // km/h with no pull. Full braking at 9000 N on four wheels in a 0.02 s step is 45 N s per wheel.
  float brakeImpulse = (std::max(brake, coast) * brakeForce / float(std::max(n, 1))) * dt;
  // Unlike the foot brake this is not divided by the wheel count: each rear wheel gets up to 0.6
  // of brakeForce.
  float handImpulse = hand * brakeForce * 0.6f * dt;

  // Steering: less lock at speed; the wheels turn at a finite rate.
  steerSmoothed_ = moveTowards(steerSmoothed_, std::clamp(steerInput, -1.0f, 1.0f), steerRate * dt);
  // At half the top speed the default lock is midway between 32 and 9 degrees, 20.5. A top speed
  // of zero keeps the full standstill lock.
  float lock = lerp(maxSteerAngle, highSpeedSteerAngle, top > 0 ? clamp01(absKmh / top) : 0);
  steerAngle_ = steerSmoothed_ * lock;

  for (int i = 0; i < n; ++i) {
    bool isFront = rig_->front(i);
    // Grip, spring and roll values are handed over again every step, so changing them takes effect
    // while driving; wheel radius, travel and mounts are given only when the rig is built. A full
    // handbrake cuts rear grip from 2.2 to 1.21, which lets the tail slide.
    rig_->setWheel(i, {drive_ok(i) ? perWheel : 0, brakeImpulse + (isFront ? 0 : handImpulse), steerAngle_ * kDeg2Rad,
                       grip * (isFront ? 1.0f : (1.0f - 0.45f * hand)), suspensionStiffness, suspensionDamping,
                       suspensionCompression, rollInfluence});
  }
  rig_->applyAntiRoll(antiRoll);
  rig_->applyDownforceAndResistance(downforce, rollingResistance, mass);
}

void VehicleController::postPhysicsStep(double) {
  if (!rig_) return;
  currentSpeed = speedMetresPerSecond() * 3.6f;
}

void VehicleController::lateUpdate() {
  if (wheelModels.empty()) return;
  const float radius = std::max(wheelRadius, 0.05f);
  // Distance rolled divided by radius gives radians. Wrapping at a full turn keeps the angle
  // small, so it does not lose float precision on a long drive.
  wheelSpin_ = std::fmod(wheelSpin_ + speedMetresPerSecond() * static_cast<float>(time::deltaTime()) / radius, 2 * kPi);
  const Quat spin = glm::angleAxis(wheelSpin_, Vec3(1, 0, 0));
  const Quat steer = glm::angleAxis(steerAngle_ * kDeg2Rad, Vec3(0, 1, 0));
  for (std::size_t i = 0; i < wheelModels.size(); ++i) {
    GameObject* wheel = wheelModels[i].get();
    if (!wheel) continue;
    // Without explicit positions the first two models are the front pair; otherwise a wheel
    // mounted ahead of the car's origin steers.
    bool front = i < 2;
    if (i < wheelPositions.size()) front = wheelPositions[i].z > 0;
    // Spin is applied first, about the wheel's own axle, and steering second. The other way round,
    // the steering axis would tumble with the rolling wheel.
    wheel->transform().setLocalRotation(front ? steer * spin : spin);
  }
}

void VehicleController::reset() {
  RigidBody* rb = body();
  Vec3 pos = transform().position();
  Vec3 fwd = transform().forward();
  fwd.y = 0;
  // A car standing on its tail has no flat heading; the opposite of its up vector then points
  // where the nose would come down.
  if (glm::length(fwd) < 1e-3f) fwd = transform().up() * -1.0f, fwd.y = 0;
  float yaw = glm::length(fwd) < 1e-3f ? 0.0f : std::atan2(fwd.x, fwd.z);
  Quat upright = glm::angleAxis(yaw, Vec3(0, 1, 0));
  // Used when the ray finds no ground. Otherwise the default sizes put the origin 0.3 + 0.34 - 0.1
  // + 0.05 = 0.59 m above the ground, the last 0.05 being clearance.
  float y = pos.y + 0.5f;
  // Find the ground under the car (not the car itself) and stand the wheels on it.
  if (auto* s = world().findSystem<PhysicsSystem>())
    if (auto ground = groundHeightOnRay(*s, pos + Vec3(0, 3, 0), pos - Vec3(0, 10, 0), rb))
      y = *ground + suspensionTravel + wheelRadius - wheelHeight + 0.05f;
  transform().setPositionAndRotation(Vec3(pos.x, y, pos.z), upright);
  if (rb) {
    rb->setVelocity(Vec3(0));
    rb->setAngularVelocity(Vec3(0));
  }
  // Steering starts again from straight ahead. The input fields and a held handbrake are left as
  // they were.
  steerSmoothed_ = 0;
  steerAngle_ = 0;
  currentSpeed = 0;
  if (rig_) rig_->resetSuspension();
}

// Two names reach the same flag, playerInput and canControl, so writing either one changes both.
KESTREL_REGISTER(VehicleController) {
  r.field("playerInput", &VehicleController::playerInput)
      .field("canControl", &VehicleController::playerInput)
      .field("topSpeed", &VehicleController::topSpeed)
      .field("currentSpeed", &VehicleController::currentSpeed)
      .field("handbrakeInput", &VehicleController::handbrakeInput)
      .prop("handbrakeHeld", &VehicleController::handbrakeHeld)
      .field("exhaustEffect", &VehicleController::exhaustEffect)
      .field("throttleInput", &VehicleController::throttleInput)
      .field("brakeInput", &VehicleController::brakeInput)
      .field("steerInput", &VehicleController::steerInput)
      .field("mass", &VehicleController::mass)
      .field("engineForce", &VehicleController::engineForce)
      .field("brakeForce", &VehicleController::brakeForce)
      .field("grip", &VehicleController::grip)
      .field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
      .field("antiRoll", &VehicleController::antiRoll)
      .prop("wheelsOnGround", &VehicleController::wheelsOnGround)
      .op("reset", &VehicleController::Reset)
      .op("Reset", &VehicleController::Reset);
}

}  // namespace engine
