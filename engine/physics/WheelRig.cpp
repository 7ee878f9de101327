/*
 * Drives a car's wheels with a Bullet raycast vehicle attached to the chassis of a rigid body.
 * build sets up the vehicle and registers it as an action, so Bullet updates the suspension during
 * each world step. Between steps setWheel supplies the inputs, while the anti-roll and downforce
 * methods push the chassis directly, reading the wheel contacts the last update left. The rig
 * keeps a raw chassis pointer, so callers need builtOn to hold before using the methods that touch
 * it.
 */
#include "engine/physics/WheelRig.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletBridge.h"
#include "engine/physics/detail/PhysicsImpl.h"
#include "engine/physics/detail/SolidRays.h"

namespace engine {

using detail::toBt;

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
    // The vehicle turns this fraction into a spring length. With rest length 0.3 and wheel radius
    // 0.35 the ray is 0.65 long; a hit at 0.8 is 0.52 away, which leaves 0.17 of suspension.
    result.m_distFraction = cb.m_closestHitFraction;
    // The vehicle only tests this pointer for null, to tell a hit from a miss.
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
    // The live test must come first, because bodyRead may dangle once the body is gone.
    if (body.live() && currentBodySerial(*bodyRead) == serial) vehicle->updateAction(world, dt);
  }
  void debugDraw(btIDebugDraw* drawer) override { vehicle->debugDraw(drawer); }
};

// Member order matters: the vehicle keeps a pointer to raycaster and the action one to the
// vehicle, so each is declared after what it points to and destroyed before it.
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
    // The world holds only a raw pointer to the action, so it must be taken out before the members
    // go, and the world must outlive the rig. action.vehicle is set just before registration, so a
    // rig that never got that far removes nothing.
    if (action.vehicle && world) world->removeAction(&action);
  }
};

}  // namespace detail

WheelRig::WheelRig() = default;
WheelRig::~WheelRig() = default;

std::unique_ptr<WheelRig> WheelRig::build(PhysicsSystem& physics, RigidBody& body, const WheelTuning& t,
                                          const std::vector<Vec3>& wheels, Vec3 com) {
  btRigidBody* chassis = detail::bulletBody(body);
  std::uint64_t serial = detail::bodySerial(body);
  // Without a simulation object there is nothing to build on; the caller gets null and no action
  // has been registered.
  if (!chassis) return nullptr;
  std::unique_ptr<WheelRig> made(new WheelRig);
  made->rig_ = std::make_unique<detail::VehicleRig>();
  detail::VehicleRig* rig = made->rig_.get();
  rig->world = detail::bulletWorld(physics);
  rig->chassis = chassis;
  rig->serial = serial;
  rig->raycaster.bodies = &physics.impl().bodies;
  rig->raycaster.self = chassis;
  rig->tuning.m_suspensionStiffness = t.suspensionStiffness;
  rig->tuning.m_suspensionCompression = t.suspensionCompression;
  rig->tuning.m_suspensionDamping = t.suspensionDamping;
  // Bullet wants centimetres here. The same travel is passed to addWheel as the rest length, so
  // 0.3 becomes 30 and the spring may range from 0 to 0.6.
  rig->tuning.m_maxSuspensionTravelCm = t.suspensionTravel * 100;
  rig->tuning.m_frictionSlip = t.grip;
  rig->tuning.m_maxSuspensionForce = t.maxSuspensionForce;
  rig->vehicle = std::make_unique<btRaycastVehicle>(rig->tuning, chassis, &rig->raycaster);
  // Right is x, up is y and forward is z, which the front test below and the up column in the
  // force methods rely on.
  rig->vehicle->setCoordinateSystem(0, 1, 2);
  // A sleeping chassis would not respond to the forces applied to it.
  chassis->setActivationState(DISABLE_DEACTIVATION);

  for (const Vec3& w : wheels) {
    bool isFront = w.z > 0;
    // Bullet places a body's origin at its centre of mass, so wheel positions are shifted by it: a
    // wheel at y 0.3 with the centre at -0.2 is attached at 0.5.
    btWheelInfo& info = rig->vehicle->addWheel(toBt(w - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               t.suspensionTravel, t.wheelRadius, rig->tuning, isFront);
    info.m_rollInfluence = t.rollInfluence;
    rig->front.push_back(isFront);
    rig->rear.push_back(!isFront);
  }
  // Axle pairs: wheels at (nearly) the same z, the one on -x with the one on +x.
  for (std::size_t i = 0; i < wheels.size(); ++i)
    for (std::size_t j = 0; j < wheels.size(); ++j)
      if (wheels[i].x < 0 && wheels[j].x > 0 && std::abs(wheels[i].z - wheels[j].z) < 0.05f) {
        // Entry k of left and right makes one pair. Wheels at x = 0 join none and so get no
        // anti-roll force.
        rig->left.push_back(int(i));
        rig->right.push_back(int(j));
      }
  rig->action.vehicle = rig->vehicle.get();
  rig->action.body = Ref<RigidBody>(&body);
  rig->action.bodyRead = &body;
  rig->action.serial = serial;
  rig->world->addAction(&rig->action);
  return made;
}

bool WheelRig::builtOn(RigidBody& body) const {
  btRigidBody* chassis = detail::bulletBody(body);
  std::uint64_t serial = detail::bodySerial(body);
  // The serial is compared too, since a new chassis can be allocated at the address of a freed
  // one.
  return chassis && rig_->chassis == chassis && rig_->serial == serial;
}

int WheelRig::wheelCount() const { return rig_->vehicle->getNumWheels(); }

bool WheelRig::front(int i) const { return rig_->front[std::size_t(i)]; }

bool WheelRig::onGround(int i) const {
  // An index out of range counts as not touching. The contact flag dates from the vehicle's last
  // ray casts.
  return i >= 0 && i < rig_->vehicle->getNumWheels() && rig_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
}

int WheelRig::wheelsOnGround() const {
  int n = 0;
  for (int i = 0; i < wheelCount(); ++i) n += onGround(i) ? 1 : 0;
  return n;
}

// A change of the body's properties (its rotation constraints, say) hands it back to the
// simulation's sleeping.
void WheelRig::keepAwake() {
  if (rig_->chassis->getActivationState() != DISABLE_DEACTIVATION)
    rig_->chassis->setActivationState(DISABLE_DEACTIVATION);
}

void WheelRig::setWheel(int i, const WheelStep& s) {
  btRaycastVehicle& veh = *rig_->vehicle;
  btWheelInfo& w = veh.getWheelInfo(i);
  veh.applyEngineForce(s.engineForce, i);
  veh.setBrake(s.brake, i);
  // Rear wheels never steer; their steer value is ignored.
  if (front(i)) veh.setSteeringValue(s.steer, i);
  // These replace the values build gave the wheel and stay in force until the next call.
  w.m_frictionSlip = s.frictionSlip;
  w.m_suspensionStiffness = s.suspensionStiffness;
  w.m_wheelsDampingRelaxation = s.dampingRelaxation;
  w.m_wheelsDampingCompression = s.dampingCompression;
  w.m_rollInfluence = s.rollInfluence;
}

void WheelRig::applyAntiRoll(float antiRoll) {
  btRaycastVehicle& veh = *rig_->vehicle;
  btRigidBody& chassis = *rig_->chassis;
  btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
  for (std::size_t k = 0; k < rig_->left.size(); ++k) {
    btWheelInfo& l = veh.getWheelInfo(rig_->left[k]);
    btWheelInfo& r = veh.getWheelInfo(rig_->right[k]);
    if (!l.m_raycastInfo.m_isInContact && !r.m_raycastInfo.m_isInContact) continue;
    // A wheel in the air counts as fully extended to its rest length.
    float lenL = l.m_raycastInfo.m_isInContact ? l.m_raycastInfo.m_suspensionLength : l.getSuspensionRestLength();
    float lenR = r.m_raycastInfo.m_isInContact ? r.m_raycastInfo.m_suspensionLength : r.getSuspensionRestLength();
    // Pushes up the more compressed side and pulls down the other. With lengths 0.1 left and 0.3
    // right and antiRoll 5000, f is -1000: the left gets 1000 along up, the right 1000 against it.
    float f = (lenL - lenR) * antiRoll;
    btVector3 com = chassis.getCenterOfMassPosition();
    if (l.m_raycastInfo.m_isInContact) chassis.applyForce(up * -f, l.m_raycastInfo.m_hardPointWS - com);
    if (r.m_raycastInfo.m_isInContact) chassis.applyForce(up * f, r.m_raycastInfo.m_hardPointWS - com);
  }
}

void WheelRig::applyDownforceAndResistance(float downforce, float rollingResistance, float mass) {
  btRigidBody& chassis = *rig_->chassis;
  btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
  btVector3 vel = chassis.getLinearVelocity();
  float v2 = vel.length2();
  if (wheelsOnGround() > 0) {
    // Acts along the car's own down axis and grows with the square of speed: at speed 20 a
    // downforce of 3 presses with 1200.
    chassis.applyCentralForce(-up * downforce * v2);
    // Below a speed of 0.01 there is no dependable direction to normalize.
    if (v2 > 1e-4f) {
      btVector3 dir = vel.normalized();
      // One part grows with speed squared, the other is a constant share of the weight. At speed
      // 20, mass 1000 and rollingResistance 0.015 that is 140 + 147.15 = 287.15.
      float resist = 0.35f * v2 + rollingResistance * mass * 9.81f;
      chassis.applyCentralForce(-dir * resist);
    }
  }
}

void WheelRig::resetSuspension() { rig_->vehicle->resetSuspension(); }

const btRaycastVehicle* WheelRig::simulationVehicle() const { return rig_->vehicle.get(); }

std::optional<float> groundHeightOnRay(PhysicsSystem& physics, Vec3 fromPoint, Vec3 toPoint, RigidBody* self) {
  // Brings in objects created or moved since the last step, which the ray would otherwise miss or
  // find at their old place.
  physics.sync();
  btDiscreteDynamicsWorld* dw = detail::bulletWorld(physics);
  btRigidBody* selfObject = self ? detail::bulletBody(*self) : nullptr;
  btVector3 from = toBt(fromPoint), to = toBt(toPoint);
  detail::NearestRayHit cb(from, to, detail::kBodyGroup, detail::kBodyGroup | detail::kStaticGroup, selfObject);
  dw->rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  // This is a world height, not a distance along the ray.
  return cb.m_hitPointWorld.y();
}

}  // namespace engine
