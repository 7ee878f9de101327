#include "engine/vehicles/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletBridge.h"
#include "engine/physics/detail/PhysicsImpl.h"
#include "engine/physics/detail/SolidRays.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/PedalInput.h"

namespace engine {

using detail::toBt;
using detail::toVec;

namespace detail {

// Wheel rays see solid bodies and static colliders, never triggers or the car itself.
// They look among the solids alone (SolidRays.h), never through the trigger volumes.
struct WheelRaycaster : btVehicleRaycaster {
  const Bodies* bodies = nullptr;
  const btCollisionObject* self = nullptr;

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    NearestRayHit cb(from, to, kBodyGroup, kBodyGroup | kStaticGroup, self);
    nearestSolidHit(*bodies, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }
};

// The vehicle's part in the simulation step, taken only while the chassis it was built on is
// still its body's simulation object: a car whose controller and body go within one step (the
// controller no longer called, its wheels not yet released) never reaches a freed chassis.
struct VehicleAction : btActionInterface {
  btRaycastVehicle* vehicle = nullptr;
  Ref<RigidBody> body;
  const RigidBody* bodyRead = nullptr;  // the same body, read only while `body` is live
  std::uint64_t serial = 0;

  void updateAction(btCollisionWorld* world, btScalar dt) override {
    if (body.live() && currentBodySerial(*bodyRead) == serial) vehicle->updateAction(world, dt);
  }
  void debugDraw(btIDebugDraw* drawer) override { vehicle->debugDraw(drawer); }
};

struct VehicleRig {
  btDiscreteDynamicsWorld* world = nullptr;
  btRigidBody* chassis = nullptr;
  std::uint64_t serial = 0;
  WheelRaycaster raycaster;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btRaycastVehicle> vehicle;
  VehicleAction action;
  std::vector<bool> front, rear;
  std::vector<int> left, right;  // wheel indices per axle pair, for the anti-roll bars

  ~VehicleRig() {
    if (action.vehicle && world) world->removeAction(&action);
  }
};

}  // namespace detail

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

RigidBody* VehicleController::body() const { return getComponent<RigidBody>(); }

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

bool VehicleController::ensureRig() {
  RigidBody* rb = body();
  if (!rb) {
    releaseRig();
    return false;
  }
  btRigidBody* chassis = detail::bulletBody(*rb);
  std::uint64_t serial = detail::bodySerial(*rb);
  if (!chassis) {
    releaseRig();
    return false;
  }
  if (rig_ && rig_->chassis == chassis && rig_->serial == serial) return true;
  releaseRig();
  auto rig = std::make_unique<detail::VehicleRig>();
  rig->world = detail::bulletWorld(world().system<PhysicsSystem>());
  rig->chassis = chassis;
  rig->serial = serial;
  rig->raycaster.bodies = &world().system<PhysicsSystem>().impl().bodies;
  rig->raycaster.self = chassis;
  rig->tuning.m_suspensionStiffness = suspensionStiffness;
  rig->tuning.m_suspensionCompression = suspensionCompression;
  rig->tuning.m_suspensionDamping = suspensionDamping;
  rig->tuning.m_maxSuspensionTravelCm = suspensionTravel * 100;
  rig->tuning.m_frictionSlip = grip;
  rig->tuning.m_maxSuspensionForce = mass * 9.81f * 4;
  rig->vehicle = std::make_unique<btRaycastVehicle>(rig->tuning, chassis, &rig->raycaster);
  rig->vehicle->setCoordinateSystem(0, 1, 2);
  chassis->setActivationState(DISABLE_DEACTIVATION);

  std::vector<Vec3> wheels = wheelPositions;
  if (wheels.empty()) {
    float x = trackWidth * 0.5f, z = wheelBase * 0.5f;
    wheels = {{-x, wheelHeight, z}, {x, wheelHeight, z}, {-x, wheelHeight, -z}, {x, wheelHeight, -z}};
  }
  Vec3 com = rb->centerOfMass();
  for (const Vec3& w : wheels) {
    bool isFront = w.z > 0;
    btWheelInfo& info = rig->vehicle->addWheel(toBt(w - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               suspensionTravel, wheelRadius, rig->tuning, isFront);
    info.m_rollInfluence = rollInfluence;
    rig->front.push_back(isFront);
    rig->rear.push_back(!isFront);
  }
  // Axle pairs: wheels at (nearly) the same z, the one on -x with the one on +x.
  for (std::size_t i = 0; i < wheels.size(); ++i)
    for (std::size_t j = 0; j < wheels.size(); ++j)
      if (wheels[i].x < 0 && wheels[j].x > 0 && std::abs(wheels[i].z - wheels[j].z) < 0.05f) {
        rig->left.push_back(int(i));
        rig->right.push_back(int(j));
      }
  rig->action.vehicle = rig->vehicle.get();
  rig->action.body = Ref<RigidBody>(rb);
  rig->action.bodyRead = rb;
  rig->action.serial = serial;
  rig->world->addAction(&rig->action);
  rig_ = std::move(rig);
  return true;
}

const btRaycastVehicle* VehicleController::simulationVehicle() const { return rig_ ? rig_->vehicle.get() : nullptr; }

int VehicleController::wheelCount() const { return rig_ ? rig_->vehicle->getNumWheels() : 0; }

bool VehicleController::wheelOnGround(int i) const {
  return rig_ && i >= 0 && i < rig_->vehicle->getNumWheels() &&
         rig_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
}

int VehicleController::wheelsOnGround() const {
  int n = 0;
  for (int i = 0; i < wheelCount(); ++i) n += wheelOnGround(i) ? 1 : 0;
  return n;
}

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
  brakeInput = 0;
  steerInput = std::clamp(h, -1.0f, 1.0f);
  handbrakeInput = hand ? 1.0f : 0.0f;
}

void VehicleController::prePhysicsStep(double dtd) {
  if (!gameObject().activeInHierarchy() || destroyed() || !ensureRig()) return;
  // A car never sleeps: asleep it would not wake for its driver. A change of the body's
  // properties (its rotation constraints, say) hands it back to the simulation's sleeping.
  if (rig_->chassis->getActivationState() != DISABLE_DEACTIVATION)
    rig_->chassis->setActivationState(DISABLE_DEACTIVATION);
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
  if (handbrakeHeld_) {
    if (enabled() && throttleInput > 0.05f)
      handbrakeHeld_ = false;
    else
      handbrakeInput = 1;
  }

  btRaycastVehicle& veh = *rig_->vehicle;
  btRigidBody& chassis = *rig_->chassis;
  float speed = speedMetresPerSecond();  // along the heading
  float kmh = speed * 3.6f;
  float top = std::max(0.0f, topSpeed);
  float throttle = std::clamp(throttleInput, -1.0f, 1.0f);
  float brake = std::clamp(brakeInput, 0.0f, 1.0f);
  float hand = std::clamp(handbrakeInput, 0.0f, 1.0f);

  // Throttle below zero brakes while rolling forward, then reverses.
  float pull = 0;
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
  float fade = limit <= 0 ? 0 : std::clamp((limit - absKmh) / (0.04f * limit + 1.0f), 0.0f, 1.0f);
  float force = pull * engineForce * fade;

  int n = veh.getNumWheels();
  auto drive_ok = [&](int i) {
    bool f = rig_->front[std::size_t(i)];
    return drive == DriveWheels::All || (drive == DriveWheels::Front) == f;
  };
  int driven = 0;
  for (int i = 0; i < n; ++i) driven += drive_ok(i) ? 1 : 0;
  float perWheel = driven > 0 ? force / float(driven) : 0;
  // Brakes are impulses per step for the wheel model.
  float coast = (std::abs(pull) < 0.01f && absKmh < 3.0f) ? 0.3f : 0.02f;
  float brakeImpulse = (std::max(brake, coast) * brakeForce / float(std::max(n, 1))) * dt;
  float handImpulse = hand * brakeForce * 0.6f * dt;

  // Steering: less lock at speed; the wheels turn at a finite rate.
  steerSmoothed_ = moveTowards(steerSmoothed_, std::clamp(steerInput, -1.0f, 1.0f), steerRate * dt);
  float lock = lerp(maxSteerAngle, highSpeedSteerAngle, top > 0 ? clamp01(absKmh / top) : 0);
  steerAngle_ = steerSmoothed_ * lock;

  for (int i = 0; i < n; ++i) {
    btWheelInfo& w = veh.getWheelInfo(i);
    bool isFront = rig_->front[std::size_t(i)];
    veh.applyEngineForce(drive_ok(i) ? perWheel : 0, i);
    float b = brakeImpulse + (isFront ? 0 : handImpulse);
    veh.setBrake(b, i);
    if (isFront) veh.setSteeringValue(steerAngle_ * kDeg2Rad, i);
    w.m_frictionSlip = grip * (isFront ? 1.0f : (1.0f - 0.45f * hand));
    w.m_suspensionStiffness = suspensionStiffness;
    w.m_wheelsDampingRelaxation = suspensionDamping;
    w.m_wheelsDampingCompression = suspensionCompression;
    w.m_rollInfluence = rollInfluence;
  }

  // Anti-roll bars: an axle whose springs differ is pushed back level.
  btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
  for (std::size_t k = 0; k < rig_->left.size(); ++k) {
    btWheelInfo& l = veh.getWheelInfo(rig_->left[k]);
    btWheelInfo& r = veh.getWheelInfo(rig_->right[k]);
    if (!l.m_raycastInfo.m_isInContact && !r.m_raycastInfo.m_isInContact) continue;
    float lenL = l.m_raycastInfo.m_isInContact ? l.m_raycastInfo.m_suspensionLength : l.getSuspensionRestLength();
    float lenR = r.m_raycastInfo.m_isInContact ? r.m_raycastInfo.m_suspensionLength : r.getSuspensionRestLength();
    float f = (lenL - lenR) * antiRoll;
    btVector3 com = chassis.getCenterOfMassPosition();
    if (l.m_raycastInfo.m_isInContact) chassis.applyForce(up * -f, l.m_raycastInfo.m_hardPointWS - com);
    if (r.m_raycastInfo.m_isInContact) chassis.applyForce(up * f, r.m_raycastInfo.m_hardPointWS - com);
  }

  // Downforce, air and rolling resistance.
  btVector3 vel = chassis.getLinearVelocity();
  float v2 = vel.length2();
  if (wheelsOnGround() > 0) {
    chassis.applyCentralForce(-up * downforce * v2);
    if (v2 > 1e-4f) {
      btVector3 dir = vel.normalized();
      float resist = 0.35f * v2 + rollingResistance * mass * 9.81f;
      chassis.applyCentralForce(-dir * resist);
    }
  }
}

void VehicleController::postPhysicsStep(double) {
  if (!rig_) return;
  currentSpeed = speedMetresPerSecond() * 3.6f;
}

void VehicleController::lateUpdate() {
  if (wheelModels.empty()) return;
  const float radius = std::max(wheelRadius, 0.05f);
  wheelSpin_ = std::fmod(wheelSpin_ + speedMetresPerSecond() * static_cast<float>(time::deltaTime()) / radius, 2 * kPi);
  const Quat spin = glm::angleAxis(wheelSpin_, Vec3(1, 0, 0));
  const Quat steer = glm::angleAxis(steerAngle_ * kDeg2Rad, Vec3(0, 1, 0));
  for (std::size_t i = 0; i < wheelModels.size(); ++i) {
    GameObject* wheel = wheelModels[i].get();
    if (!wheel) continue;
    bool front = i < 2;
    if (i < wheelPositions.size()) front = wheelPositions[i].z > 0;
    wheel->transform().setLocalRotation(front ? steer * spin : spin);
  }
}

void VehicleController::reset() {
  RigidBody* rb = body();
  Vec3 pos = transform().position();
  Vec3 fwd = transform().forward();
  fwd.y = 0;
  if (glm::length(fwd) < 1e-3f) fwd = transform().up() * -1.0f, fwd.y = 0;
  float yaw = glm::length(fwd) < 1e-3f ? 0.0f : std::atan2(fwd.x, fwd.z);
  Quat upright = glm::angleAxis(yaw, Vec3(0, 1, 0));
  float y = pos.y + 0.5f;
  // Find the ground under the car (not the car itself) and stand the wheels on it.
  if (auto* s = world().findSystem<PhysicsSystem>()) {
    s->sync();
    btDiscreteDynamicsWorld* dw = detail::bulletWorld(*s);
    btRigidBody* self = rb ? detail::bulletBody(*rb) : nullptr;
    btVector3 from = toBt(pos + Vec3(0, 3, 0)), to = toBt(pos - Vec3(0, 10, 0));
    detail::NearestRayHit cb(from, to, detail::kBodyGroup, detail::kBodyGroup | detail::kStaticGroup, self);
    dw->rayTest(from, to, cb);
    if (cb.hasHit()) y = cb.m_hitPointWorld.y() + suspensionTravel + wheelRadius - wheelHeight + 0.05f;
  }
  transform().setPositionAndRotation(Vec3(pos.x, y, pos.z), upright);
  if (rb) {
    rb->setVelocity(Vec3(0));
    rb->setAngularVelocity(Vec3(0));
  }
  steerSmoothed_ = 0;
  steerAngle_ = 0;
  currentSpeed = 0;
  if (rig_) rig_->vehicle->resetSuspension();
}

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
