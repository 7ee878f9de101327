/*
 * Holds a rigid body's settings and passes them, with forces and velocities, to its Bullet body.
 * Setters store the value in a field first and then tell the PhysicsSystem, so a body built later
 * starts from the same fields. The record rec_ links the component to the simulation and is null
 * while it is not registered. Velocities are read from the Bullet body while it is in the world
 * and from the fields otherwise. Pose calls touch only the transform, which the next sync compares
 * with the body.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/BulletBridge.h"
#include "engine/physics/detail/Records.h"

namespace engine {

using detail::toBt;
using detail::toVec;

namespace {
// Bullet multiplies linear motion by this factor, axis by axis, so 0 freezes an axis.
// FreezePositionX | FreezePositionZ is 2 | 8 = 10 and gives (0, 1, 0).
btVector3 linearFactorOf(RigidbodyConstraints c) {
  int v = static_cast<int>(c);
  return btVector3(v & int(RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                   v & int(RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                   v & int(RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
}
// The same for spin about the world axes: FreezeRotationY alone (32) gives (1, 0, 1).
btVector3 angularFactorOf(RigidbodyConstraints c) {
  int v = static_cast<int>(c);
  return btVector3(v & int(RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                   v & int(RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                   v & int(RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
}
}  // namespace

void RigidBody::onEnable() { world().system<PhysicsSystem>().bodyEnabled(*this); }

void RigidBody::onDisable() {
  // Without a record there is nothing to take out. The system is looked up, not created, so
  // disabling never starts the physics.
  if (!rec_) return;
  if (auto* s = world().findSystem<PhysicsSystem>()) s->bodyDisabled(*this);
}

RigidBody::~RigidBody() { rec_ = nullptr; }

// Looks the system up without creating it: before the physics exists the fields are enough, as
// applyProps reads them when the body is built.
static void changed(RigidBody& b) {
  if (auto* s = b.world().findSystem<PhysicsSystem>()) s->bodyChanged(b);
}

void RigidBody::setMass(float m) {
  // Bullet takes mass 0 as immovable, so zero, negative and NaN masses become a tiny positive one.
  mass_ = m > 0 ? m : 1e-4f;
  changed(*this);
}
void RigidBody::setDrag(float d) {
  drag_ = d < 0 ? 0 : d;
  changed(*this);
}
void RigidBody::setAngularDrag(float d) {
  angularDrag_ = d < 0 ? 0 : d;
  changed(*this);
}
void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  changed(*this);
}
void RigidBody::setIsKinematic(bool on) {
  if (kinematic_ == on) return;
  if (on) {
    // The stored velocities are what a newly built body starts with, so a kinematic one starts at
    // rest.
    velocity_ = Vec3(0);
    angularVelocity_ = Vec3(0);
  }
  kinematic_ = on;
  changed(*this);
  // Bodies::bodyChanged leaves a switched kinematic flag to the next sync, so one is asked for
  // here.
  if (rec_) {
    if (auto* s = world().findSystem<PhysicsSystem>()) s->sync();
  }
}
void RigidBody::setConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  changed(*this);
}
void RigidBody::setCenterOfMass(Vec3 c) {
  centerOfMass_ = c;
  // The colliders' places in the body's compound shape are relative to the centre of mass, so
  // moving it makes that shape stale.
  if (rec_) rec_->shapeDirty = true;
  if (auto* s = world().findSystem<PhysicsSystem>(); s && rec_) s->sync();
}

Vec3 RigidBody::velocity() const {
  if (rec_ && rec_->body && rec_->inWorld) return toVec(rec_->body->getLinearVelocity());
  return velocity_;
}

void RigidBody::setVelocity(Vec3 v) {
  if (kinematic_) return;
  if (btRigidBody* b = detail::bulletBody(*this)) {
    // Setting a velocity bypasses Bullet's own factor, so frozen axes are masked here: with
    // FreezePositionY, (3, 5, 0) becomes (3, 0, 0). A sleeping body has to be activated, or it
    // would not move.
    b->setLinearVelocity(toBt(v) * linearFactorOf(constraints_));
    b->activate(true);
  } else {
    velocity_ = v;
  }
}

Vec3 RigidBody::angularVelocity() const {
  if (rec_ && rec_->body && rec_->inWorld) return toVec(rec_->body->getAngularVelocity());
  return angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
  if (kinematic_) return;
  if (btRigidBody* b = detail::bulletBody(*this)) {
    b->setAngularVelocity(toBt(w) * angularFactorOf(constraints_));
    b->activate(true);
  } else {
    angularVelocity_ = w;
  }
}

void RigidBody::addForce(Vec3 f, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody* b = detail::bulletBody(*this);
  // A force is not kept for later: without a body in the simulation it is dropped.
  if (!b) return;
  b->activate(true);
  btVector3 v = toBt(f);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(v);
      break;  // scaled by the step and 1/m when integrated
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels the later division: an acceleration of 10 on mass 2 is a
      // force of 20, which gives 10 again.
      b->applyCentralForce(v * mass_);
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(v);
      break;
    case ForceMode::VelocityChange:
      // Written straight to the velocity, so the linear factor has to be applied by hand to
      // respect frozen axes.
      b->setLinearVelocity(b->getLinearVelocity() + v * b->getLinearFactor());
      break;
  }
}

void RigidBody::addRelativeForce(Vec3 f, ForceMode mode) { addForce(transform().rotation() * f, mode); }

void RigidBody::addTorque(Vec3 t, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody* b = detail::bulletBody(*this);
  if (!b) return;
  b->activate(true);
  btVector3 v = toBt(t);
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(v);
      break;
    case ForceMode::Acceleration: {
      // An angular acceleration: the torque that gives it, whatever the body's inertia.
      btVector3 inertiaInv = b->getInvInertiaDiagLocal();
      btMatrix3x3 basis = b->getWorldTransform().getBasis();
      // A vector times a matrix uses the transpose, which turns the world vector into the body's
      // axes, where the inertia is diagonal.
      btVector3 local = v * basis;
      // Dividing by the inverse inertia multiplies by the inertia: 3 rad/s² with an inverse of 0.5
      // needs a torque of 6. An axis with inverse 0 cannot be turned and gets 0, which avoids a
      // division by zero.
      btVector3 torqueLocal(inertiaInv.x() > 0 ? local.x() / inertiaInv.x() : 0,
                            inertiaInv.y() > 0 ? local.y() / inertiaInv.y() : 0,
                            inertiaInv.z() > 0 ? local.z() / inertiaInv.z() : 0);
      b->applyTorque(basis * torqueLocal);
      break;
    }
    case ForceMode::Impulse:
      b->applyTorqueImpulse(v);
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + v * b->getAngularFactor());
      break;
  }
}

void RigidBody::addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody* b = detail::bulletBody(*this);
  if (!b) return;
  b->activate(true);
  // Bullet wants the offset from the centre of mass in world axes; a force that does not pass
  // through that centre also spins the body.
  btVector3 rel = toBt(worldPoint) - b->getCenterOfMassPosition();
  btVector3 v = toBt(f);
  switch (mode) {
    case ForceMode::Force:
      b->applyForce(v, rel);
      break;
    case ForceMode::Acceleration:
      b->applyForce(v * mass_, rel);
      break;
    case ForceMode::Impulse:
      b->applyImpulse(v, rel);
      break;
    case ForceMode::VelocityChange:
      // The mass cancels for the straight motion only: a change of 2 on mass 5 is an impulse of
      // 10. The spin still depends on the offset and the inertia.
      b->applyImpulse(v * mass_, rel);
      break;
  }
}

// Changes the transform alone. position() shows the move at once, while the Bullet body follows at
// the next sync, which sees the transform's new version.
void RigidBody::movePosition(Vec3 p) { transform().setPosition(p); }
void RigidBody::moveRotation(Quat q) { transform().setRotation(q); }
Vec3 RigidBody::position() const { return transform().position(); }
Quat RigidBody::rotation() const { return transform().rotation(); }

// A rigid body without a Bullet body counts as awake.
bool RigidBody::isSleeping() const { return rec_ && rec_->body && !rec_->body->isActive(); }
void RigidBody::wakeUp() {
  if (btRigidBody* b = detail::bulletBody(*this)) b->activate(true);
}

// The constant exists so that the registration runs at program start. The numbers repeat the
// enum's bits and must change with them: 14 is 2 + 4 + 8, 112 is 16 + 32 + 64 and 126 is both
// together.
static const bool kConstraintsEnum =
    registerEnum<RigidbodyConstraints>("RigidbodyConstraints", {{"None", 0},
                                                                {"FreezePositionX", 2},
                                                                {"FreezePositionY", 4},
                                                                {"FreezePositionZ", 8},
                                                                {"FreezeRotationX", 16},
                                                                {"FreezeRotationY", 32},
                                                                {"FreezeRotationZ", 64},
                                                                {"FreezePosition", 14},
                                                                {"FreezeRotation", 112},
                                                                {"FreezeAll", 126}});
static const bool kForceModeEnum =
    registerEnum<ForceMode>("ForceMode", {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});

// Writing the position property goes through movePosition, so it teleports the body just as the op
// does.
KESTREL_REGISTER(RigidBody) {
  r.prop("mass", &RigidBody::mass, &RigidBody::setMass)
      .prop("drag", &RigidBody::drag, &RigidBody::setDrag)
      .prop("angularDrag", &RigidBody::angularDrag, &RigidBody::setAngularDrag)
      .prop("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
      .prop("isKinematic", &RigidBody::isKinematic, &RigidBody::setIsKinematic)
      .prop("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
      .prop("angularVelocity", &RigidBody::angularVelocity, &RigidBody::setAngularVelocity)
      .prop("constraints", &RigidBody::constraints, &RigidBody::setConstraints)
      .prop("centerOfMass", &RigidBody::centerOfMass, &RigidBody::setCenterOfMass)
      .prop("position", &RigidBody::position, &RigidBody::movePosition)
      .op("addForce", &RigidBody::AddForce)
      .op("addImpulse", &RigidBody::AddImpulse)
      .op("movePosition", &RigidBody::movePosition)
      .op("wakeUp", &RigidBody::wakeUp);
}

}  // namespace engine
